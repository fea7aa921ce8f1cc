#pragma once

#include <map>
#include <string>
#include <vector>

#include "shell/controls/command_button.h"
#include "shell/controls/scroll_bar.h"
#include "shell/help/help_text.h"
#include "shell/window/window.h"

namespace zbx {

// Our own help viewer: a framed window showing the help file as scrollable text.
class HelpViewer : public Window {
 public:
  HelpViewer(Ui& ui, std::string path, std::string topic = {});

  void OnLoad() override;
  void OnKeyDown(KeyEvent& e) override;
  void OnMouseWheel(int notches) override;
  // Scrolls so that the heading of the topic is the first line shown (the beginning when the
  // file names no such topic).
  void ShowTopic(const std::string& topic);
  void DumpState(StateWriter& out) const override;
  int line_count() const { return static_cast<int>(lines_.size()); }
  int top_line() const { return bar_.value(); }

 private:
  struct Line {
    std::string text;
    bool heading;
    int height;
  };
  void Layout(const std::vector<HelpBlock>& blocks);
  void Draw();
  int VisibleLines() const;

  std::string path_;
  std::string topic_;
  std::map<std::string, int> topic_lines_;  // topic -> index of its heading's line
  ScrollBar bar_;
  CommandButton close_;
  std::vector<Line> lines_;
  Rect text_area_;
};

}  // namespace zbx
