// zbx-run: runs the program headless under runner commands read from a file or standard
// input, one per line, and writes the transcript to standard output, a line at a time.
//   zbx-run [--appdir DIR] [--config DIR] [SCRIPT]
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "shell/app/platform.h"
#include "shell/backends/headless/headless_backend.h"
#include "shell/script/script_session.h"
#include "tools/run/runner_application.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: zbx-run [--appdir DIR] [--config DIR] [SCRIPT]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  zbx::PlatformOptions options;
  std::string script;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--appdir" || arg == "--config") && i + 1 < argc) {
      (arg == "--appdir" ? options.app_dir : options.config_dir) = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && script.empty()) {
      script = arg;
    } else {
      return Usage();
    }
  }
  std::ifstream file;
  if (!script.empty()) {
    file.open(script);
    if (!file) {
      std::fprintf(stderr, "zbx-run: cannot open %s\n", script.c_str());
      return 1;
    }
  }
  std::istream& in = script.empty() ? std::cin : file;
  std::setvbuf(stdout, nullptr, _IOLBF, 0);

  zbx::HeadlessBackend backend;
  zbx::ScriptSession session(
      backend,
      [&in]() -> std::optional<std::string> {
        std::string line;
        if (!std::getline(in, line)) return std::nullopt;
        return line;
      },
      [](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
      });
  options.random_seed = zbx::kHeadlessRandomSeed;
  zbx::Platform platform(backend, &session, options);
  platform.msgbox().SetResponder(&session);
  std::unique_ptr<zbx::Application> app = zbx::MakeRunnerApplication();
  session.Attach(&platform, app.get());
  platform.ui().Run([&] { app->Start(platform); });
  session.Finish();
  return 0;
}
