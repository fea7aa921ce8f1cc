#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "shell/app/trace_file.h"
#include "shell/core/trace_sink.h"
#include "shell/desktop/desktop.h"
#include "shell/display/backend.h"
#include "shell/draw/surface.h"
#include "shell/files/files.h"
#include "shell/help/help_service.h"
#include "shell/msgbox/message_box.h"
#include "shell/random/uniform_random.h"
#include "shell/settings/settings_store.h"
#include "shell/sound/audio_output.h"
#include "shell/sound/sound_player.h"
#include "shell/window/ui.h"

namespace zbx {

// The base seed of headless runs (runner and tests), which draw the same numbers every time.
inline constexpr uint64_t kHeadlessRandomSeed = 1;

struct PlatformOptions {
  // The program directory (AppDir); empty: the folder of the running executable.
  std::string app_dir;
  // Where the settings database lives; empty: the per-user default ($XDG_CONFIG_HOME/zubrix).
  std::string config_dir;
  // A settings store to use instead of the database (tests); not owned.
  SettingsStore* settings = nullptr;
  // Where sounds are heard; null: they are recorded in (virtual) time only. Not owned.
  AudioOutput* audio = nullptr;
  // Base seed of the random numbers; unset: a different one on every run.
  std::optional<uint64_t> random_seed;
};

// Everything a screen calls, in one place: windows and the event loop (ui), message boxes,
// the desktop, the help key, and the services — settings, files, sound, program resources,
// random numbers. Every service reports to the trace (the runner's transcript): window, msgbox,
// help and exit lines from the user interface; setting, file and sound lines from the services.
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

  // The settings store, opened on first use (throws SettingsError when it cannot be).
  SettingsStore& settings();
  Files& files() { return files_; }
  SoundPlayer& sound() { return sound_; }
  UniformRandom& random() { return random_; }
  // Program resources embedded at build time, by type (kBitmapResource, ...) and number.
  std::optional<std::span<const uint8_t>> Resource(std::string_view type, int id) const;

  // The program directory, without a trailing slash (except "/" itself).
  const std::string& app_dir() const { return app_dir_; }
  const std::string& config_dir() const { return options_.config_dir; }

  MsgBoxResult MsgBox(std::string_view text, MsgBoxIcon icon = MsgBoxIcon::kNone,
                      MsgBoxButtons buttons = MsgBoxButtons::kOk, std::string_view title = {}) {
    return msgbox_.Show(text, icon, buttons, title);
  }
  MsgBoxResult MsgBox(const MessageBoxRequest& request) { return msgbox_.Show(request); }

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
  std::unique_ptr<SettingsStore> own_settings_;
  std::unique_ptr<AudioOutput> own_audio_;
  Files files_;
  SoundPlayer sound_;
  UniformRandom random_;
};

// The folder of the running executable.
std::string ExecutableDir();

}  // namespace zbx
