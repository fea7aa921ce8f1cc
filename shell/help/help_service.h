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
  // Opens the viewer at a topic of the help file ("" its beginning), or brings an open one to
  // the front and turns it to the topic.
  void Open(const std::string& topic = {});

 private:
  Ui& ui_;
  TraceSink* trace_;
  std::string path_;
};

}  // namespace zbx
