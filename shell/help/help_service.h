#pragma once

#include <string>
#include <string_view>

#include "shell/core/trace_sink.h"

namespace zbx {

class Ui;

// What the help key opens: the application's help file in our viewer. Reports "help".
class HelpService {
 public:
  HelpService(Ui& ui, TraceSink* trace);

  void SetHelpFile(std::string_view path) { path_ = std::string(path); }
  const std::string& help_file() const { return path_; }
  void SetTrace(TraceSink* trace) { trace_ = trace; }
  // Opens the viewer, or brings an open one to the front.
  void Open();

 private:
  Ui& ui_;
  TraceSink* trace_;
  std::string path_;
};

}  // namespace zbx
