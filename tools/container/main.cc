// zbx-container: a host for any registered control, driven by a script of commands.
//   zbx-container [--echo] [SCRIPT]   commands from SCRIPT, or from standard input;
//   --echo prints each command, prefixed by "> ", before its results.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/container/container.h"

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::string script;
  bool echo = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::printf("usage: zbx-container [--echo] [SCRIPT]\nCommands: see docs/container.md\n");
      return 0;
    }
    if (arg == "--echo") {
      echo = true;
      continue;
    }
    if (arg == "--window") {
      std::fprintf(stderr, "zbx-container: --window is not available in this build\n");
      return 2;
    }
    if (!script.empty()) {
      std::fprintf(stderr, "usage: zbx-container [SCRIPT]\n");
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
