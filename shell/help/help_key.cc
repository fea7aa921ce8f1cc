/*
 * Passes a help request on as an F1 key press to the given Ui.
 */
#include "shell/help/help_key.h"

#include "shell/display/key_codes.h"
#include "shell/window/ui.h"

namespace zbx {

void PressHelpKey(Ui& ui) { ui.SendKey(kKeyF1); }

}  // namespace zbx
