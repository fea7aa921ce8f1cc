// zbx-container: a host for any registered control, driven by a script of commands.
//   zbx-container [--echo] [--window [--headless INPUT]] [SCRIPT]
//   commands from SCRIPT, or from standard input; --echo prints each command, prefixed by
//   "> ", before its results; --window shows the controls and their dialogs in a window
//   (--headless: on the headless platform, driven by the runner commands in INPUT).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/container/container.h"
#include "tools/container/window_mode.h"

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::string script;
  bool echo = false;
  bool window = false;
  std::string headless_input;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::printf(
          "usage: zbx-container [--echo] [--window [--headless INPUT]] [SCRIPT]\n"
          "Commands: see docs/container.md\n");
      return 0;
    }
    if (arg == "--echo") {
      echo = true;
      continue;
    }
    if (arg == "--window") {
      window = true;
      continue;
    }
    if (arg == "--headless" && i + 1 < argc) {
      headless_input = argv[++i];
      continue;
    }
    if (!script.empty() || (!arg.empty() && arg[0] == '-')) {
      std::fprintf(stderr,
                   "usage: zbx-container [--echo] [--window [--headless INPUT]] [SCRIPT]\n");
      return 2;
    }
    script = arg;
  }
  std::ifstream file;
  if (!script.empty()) {
    file.open(script);
    if (!file) {
      std::fprintf(stderr, "zbx-container: cannot open %s\n", script.c_str());
      return 1;
    }
  }
  std::istream& in = script.empty() ? std::cin : file;
  if (!headless_input.empty() && !window) {
    std::fprintf(stderr, "zbx-container: --headless goes with --window\n");
    return 2;
  }
  if (window) {
    zbx::WindowModeOptions options;
    options.echo = echo;
    options.headless_input = headless_input;
    return zbx::RunWindowMode(in, options);
  }
  zbx::Container container([](const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
  });
  std::string line;
  while (std::getline(in, line)) {
    if (echo && line.find_first_not_of(" \t\r") != std::string::npos) {
      std::printf("> %s\n", line.c_str());
    }
    if (!container.Execute(line)) break;
  }
  return 0;
}
