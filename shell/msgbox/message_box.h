#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/core/trace_sink.h"

namespace zbx {

class Ui;

enum class MsgBoxIcon { kNone, kStop, kExclamation, kInformation };
enum class MsgBoxButtons { kOk, kYesNo };
// The button that closed the box (the classic values).
enum class MsgBoxResult { kOk = 1, kYes = 6, kNo = 7 };

struct MessageBoxRequest {
  std::string text;  // line feeds start new lines
  MsgBoxIcon icon = MsgBoxIcon::kNone;
  MsgBoxButtons buttons = MsgBoxButtons::kOk;
  std::string title;
  // Pieces of the text drawn in a large face wherever they stand (kanji a pupil copies out);
  // the text itself is the same.
  std::vector<std::string> large = {};
};

// Answers message boxes without showing them (the headless runner's answer queue).
class MessageBoxResponder {
 public:
  struct Answer {
    MsgBoxResult result;
    std::string note;  // said after the answer in the transcript, e.g. "(no answer queued)"
  };
  virtual ~MessageBoxResponder() = default;
  virtual std::optional<Answer> AnswerBox(const MessageBoxRequest& request) = 0;
};

std::string_view IconName(MsgBoxIcon icon);
std::string_view ButtonsName(MsgBoxButtons buttons);
std::string_view ResultName(MsgBoxResult result);
MsgBoxResult FirstButton(MsgBoxButtons buttons);
bool Offers(MsgBoxButtons buttons, MsgBoxResult result);

// Modal message boxes. While one is open, the timers of the other windows do not tick and
// they take no key or mouse input. Each box is reported to the trace as
// msgbox icon=… buttons=… title="…" text="…" -> ANSWER
class MessageBoxes {
 public:
  MessageBoxes(Ui& ui, TraceSink* trace);

  void SetResponder(MessageBoxResponder* responder) { responder_ = responder; }
  void SetTrace(TraceSink* trace) { trace_ = trace; }
  // The title used when a box has none of its own.
  void SetDefaultTitle(std::string_view title) { default_title_ = std::string(title); }

  MsgBoxResult Show(std::string_view text, MsgBoxIcon icon = MsgBoxIcon::kNone,
                    MsgBoxButtons buttons = MsgBoxButtons::kOk, std::string_view title = {});
  MsgBoxResult Show(const MessageBoxRequest& request);

 private:
  Ui& ui_;
  TraceSink* trace_;
  MessageBoxResponder* responder_ = nullptr;
  std::string default_title_ = "Zubrix";
};

}  // namespace zbx
