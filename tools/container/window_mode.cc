#include "tools/container/window_mode.h"

#include <cstdio>
#include <fstream>

#include "shell/app/platform.h"
#include "shell/backends/headless/headless_backend.h"
#include "shell/backends/sdl/sdl_backend.h"
#include "shell/script/script_session.h"
#include "tools/container/container_window.h"

namespace zbx {

ContainerApplication::ContainerApplication(LineSource script, Container::Printer print, bool echo)
    : script_(std::move(script)), print_(std::move(print)), echo_(echo) {}

// The controls go before the window and the platform that shows them.
ContainerApplication::~ContainerApplication() {
  if (container_) container_->SetWindow(nullptr);
  container_.reset();
}

void ContainerApplication::Start(Platform& platform) {
  platform_ = &platform;
  platform.msgbox().SetDefaultTitle("zbx-container");
  container_ = std::make_unique<Container>(print_);
  window_ = platform.ui().Open<ContainerWindow>(platform);
  window_->on_closed = [this] {
    container_->SetWindow(nullptr);
    window_ = nullptr;
  };
  container_->SetWindow(window_);
  window_->Show();
  platform.ui().PostTask([this] { Next(); });
}

void ContainerApplication::Next() {
  const std::optional<std::string> line = script_();
  if (!line) {
    done_ = true;  // the window stays until it is closed
    return;
  }
  if (echo_ && line->find_first_not_of(" \t\r") != std::string::npos) print_("> " + *line);
  if (!container_->Execute(*line)) {
    done_ = true;
    platform_->ui().End();
  }
  platform_->ui().PostTask([this] { Next(); });
}

namespace {

void PrintLine(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace

int RunWindowMode(std::istream& script, const WindowModeOptions& options) {
  auto read_script = [&script]() -> std::optional<std::string> {
    std::string line;
    if (!std::getline(script, line)) return std::nullopt;
    return line;
  };
  auto print = [](const std::string& line) { PrintLine(line); };
  PlatformOptions platform_options;
  if (!options.headless_input.empty()) {
    std::ifstream input(options.headless_input);
    if (!input) {
      std::fprintf(stderr, "zbx-container: cannot open %s\n", options.headless_input.c_str());
      return 1;
    }
    HeadlessBackend backend;
    ScriptSession session(
        backend,
        [&input]() -> std::optional<std::string> {
          std::string line;
          if (!std::getline(input, line)) return std::nullopt;
          return line;
        },
        PrintLine);
    platform_options.random_seed = 0;
    Platform platform(backend, &session, platform_options);
    ContainerApplication app(read_script, print, options.echo);
    session.Attach(&platform, &app);
    platform.ui().Run([&] { app.Start(platform); });
    session.Finish();
    return 0;
  }
  std::string error;
  SdlBackend::Options sdl_options;
  sdl_options.title = "zbx-container";
  sdl_options.windowed_only = true;
  std::unique_ptr<SdlBackend> backend = SdlBackend::Create(sdl_options, &error);
  if (!backend) {
    std::fprintf(stderr, "zbx-container: no window: %s\n", error.c_str());
    return 1;
  }
  Platform platform(*backend, nullptr, platform_options);
  ContainerApplication app(read_script, print, options.echo);
  platform.ui().Run([&] { app.Start(platform); });
  return 0;
}

}  // namespace zbx
