/*
 * Builds the trace line both stores report per write; section and key are escaped, only the value
 * is quoted.
 */
#include "shell/settings/settings_trace.h"

#include "shell/window/transcript_quote.h"

namespace zbx {

std::string SettingTraceLine(std::string_view section, std::string_view key,
                             std::string_view value) {
  return "setting " + EscapeForTranscript(section) + " " + EscapeForTranscript(key) + " " +
         QuoteForTranscript(value);
}

}  // namespace zbx
