/*
 * Builds the services over one backend and one trace sink, which is the caller's or a file named
 * by the environment. Failures the user interface reports come back as a stop message box. The
 * settings store is left out of construction and opened by the first settings() call that needs
 * it.
 */
#include "shell/app/platform.h"

#include <filesystem>

#include "shell/resources/resources.h"
#include "shell/settings/sqlite_settings_store.h"
#include "shell/sound/recording_audio_output.h"

namespace zbx {

std::string ExecutableDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path(ec).string();
  return exe.parent_path().string();
}

namespace {

// Normalising turns "/opt/game/../zbx/" into "/opt/zbx/", and the loop then makes it "/opt/zbx";
// it stops at one character so that "/" survives.
std::string NormaliseDir(std::string dir) {
  if (dir.empty()) dir = ExecutableDir();
  std::error_code ec;
  const std::filesystem::path abs = std::filesystem::absolute(dir, ec);
  if (!ec) dir = abs.lexically_normal().string();
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

AudioOutput& ChooseAudio(const PlatformOptions& options, Backend& backend,
                         std::unique_ptr<AudioOutput>* own) {
  if (options.audio != nullptr) return *options.audio;
  *own = std::make_unique<RecordingAudioOutput>(backend.clock());
  return **own;
}

}  // namespace

// Members are initialised in the order the class declares them: own_audio_ must stay before
// sound_, because ChooseAudio fills it while sound_ is being built.
Platform::Platform(Backend& backend, TraceSink* trace, PlatformOptions options)
    : env_trace_(trace == nullptr ? TraceFile::FromEnvironment() : nullptr),
      trace_(trace != nullptr ? trace : env_trace_.get()),
      options_(std::move(options)),
      app_dir_(NormaliseDir(options_.app_dir)),
      ui_(backend, trace_),
      msgbox_(ui_, trace_),
      desktop_(ui_),
      help_(ui_, trace_),
      files_(app_dir_, trace_),
      sound_(ChooseAudio(options_, backend, &own_audio_), backend.clock(), trace_),
      random_(backend.clock(),
              options_.random_seed ? *options_.random_seed : UniformRandom::EntropySeed()) {
  // Passes the address of app_, since set_application can run only later; the pointer is read when
  // a state dump is written.
  if (env_trace_) env_trace_->ServeStateRequests(ui_, &app_);
  ui_.SetFailureHandler([this](const std::string& what) {
    msgbox_.Show(what, MsgBoxIcon::kStop, MsgBoxButtons::kOk);
  });
}

Platform::~Platform() = default;

SettingsStore& Platform::settings() {
  if (options_.settings != nullptr) return *options_.settings;
  if (!own_settings_) {
    const std::filesystem::path dir = options_.config_dir.empty()
                                          ? SqliteSettingsStore::DefaultDirectory()
                                          : std::filesystem::path(options_.config_dir);
    auto store = std::make_unique<SqliteSettingsStore>(dir, trace_);
    const auto& kept = store->damaged_store_kept();
    // Stored before the box is shown, so a settings() call made meanwhile finds this store. Moving
    // the pointer leaves the store itself in place, so kept stays valid.
    own_settings_ = std::move(store);
    if (kept) {
      msgbox_.Show(
          "設定ファイルがこわれていたので、新しい設定ファイルで始めます。\n"
          "こわれたファイルは、次の名前でのこしてあります。\n" +
              kept->path.string(),
          MsgBoxIcon::kExclamation, MsgBoxButtons::kOk);
    }
  }
  return *own_settings_;
}

std::optional<std::span<const uint8_t>> Platform::Resource(std::string_view type, int id) const {
  return FindResource(type, id);
}


}  // namespace zbx
