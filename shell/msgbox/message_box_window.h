#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "shell/controls/command_button.h"
#include "shell/msgbox/message_box.h"
#include "shell/window/window.h"

namespace zbx {

// The window of one message box: icon, text lines, OK or Yes and No, centred on the display.
class MessageBoxWindow : public Window {
 public:
  MessageBoxWindow(Ui& ui, MessageBoxRequest request);

  MsgBoxResult result() const { return result_; }

  void OnLoad() override;
  void OnKeyDown(KeyEvent& e) override;
  void OnQueryUnload(UnloadMode mode, bool* cancel) override;
  void DumpState(StateWriter& out) const override;

 private:
  // A piece of a line in one face.
  struct Run {
    std::string_view text;
    bool large;
  };
  std::vector<Run> Runs(std::string_view line) const;
  Size LineSize(std::string_view line) const;
  void DrawLine(int x, int y, int height, std::string_view line);
  void Close(MsgBoxResult result);

  MessageBoxRequest request_;
  MsgBoxResult result_;
  std::vector<std::unique_ptr<CommandButton>> buttons_;
};

}  // namespace zbx
