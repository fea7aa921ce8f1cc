#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/shell/app/trace_file.h"
#include "game/shell/core/trace_sink.h"
#include "game/shell/desktop/desktop.h"
#include "game/shell/display/backend.h"
#include "game/shell/help/help_service.h"
#include "game/shell/msgbox/message_box.h"
#include "game/shell/window/ui.h"

namespace zbx {

struct PlatformOptions {
  // The program directory (AppDir); empty: the folder of the running executable.
  std::string app_dir;
  // Where the settings database lives; empty: the per-user default.
  std::string config_dir;
};

// Everything a screen calls, in one place: windows and the event loop (ui), message boxes,
// the desktop, the help key; services report to the trace (the runner's transcript).
// Without a trace of its own, the platform writes one to ZBX_TRACE_FILE when that is set.
class Platform {
 public:
  Platform(Backend& backend, TraceSink* trace, PlatformOptions options = {});
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  Ui& ui() { return ui_; }
  MessageBoxes& msgbox() { return msgbox_; }
  Desktop& desktop() { return desktop_; }
  HelpService& help() { return help_; }
  Clock& clock() { return ui_.clock(); }
  Backend& backend() { return ui_.backend(); }
  TraceSink* trace() const { return trace_; }
  // Whose shared state the trace file's state dumps include.
  void set_application(const Application* app) { app_ = app; }

  // The program directory, without a trailing slash (except "/" itself).
  const std::string& app_dir() const { return app_dir_; }
  const std::string& config_dir() const { return options_.config_dir; }

  MsgBoxResult MsgBox(std::string_view text, MsgBoxIcon icon = MsgBoxIcon::kNone,
                      MsgBoxButtons buttons = MsgBoxButtons::kOk, std::string_view title = {}) {
    return msgbox_.Show(text, icon, buttons, title);
  }

 private:
  std::unique_ptr<TraceFile> env_trace_;
  const Application* app_ = nullptr;
  TraceSink* trace_;
  PlatformOptions options_;
  std::string app_dir_;
  Ui ui_;
  MessageBoxes msgbox_;
  Desktop desktop_;
  HelpService help_;
};

// The folder of the running executable.
std::string ExecutableDir();

}  // namespace zbx
