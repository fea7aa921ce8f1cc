/*
 * Gets the answer to a message box, either from a responder or from a modal window, and writes one
 * trace line in both cases. The Show overload with separate arguments only packs them into a
 * request for the other one, which does the work. The name functions supply the words for the
 * trace line.
 */
#include "shell/msgbox/message_box.h"

#include "shell/msgbox/message_box_window.h"
#include "shell/window/transcript_quote.h"
#include "shell/window/ui.h"

namespace zbx {

std::string_view IconName(MsgBoxIcon icon) {
  switch (icon) {
    case MsgBoxIcon::kStop:
      return "stop";
    case MsgBoxIcon::kExclamation:
      return "exclamation";
    case MsgBoxIcon::kInformation:
      return "information";
    default:
      return "none";
  }
}

std::string_view ButtonsName(MsgBoxButtons buttons) {
  return buttons == MsgBoxButtons::kYesNo ? "YesNo" : "OK";
}

std::string_view ResultName(MsgBoxResult result) {
  switch (result) {
    case MsgBoxResult::kYes:
      return "Yes";
    case MsgBoxResult::kNo:
      return "No";
    default:
      return "OK";
  }
}

MsgBoxResult FirstButton(MsgBoxButtons buttons) {
  return buttons == MsgBoxButtons::kYesNo ? MsgBoxResult::kYes : MsgBoxResult::kOk;
}

// With kYesNo, kNo gives true and kOk false; with kOk, only kOk gives true.
bool Offers(MsgBoxButtons buttons, MsgBoxResult result) {
  return buttons == MsgBoxButtons::kYesNo ? result != MsgBoxResult::kOk
                                          : result == MsgBoxResult::kOk;
}

MessageBoxes::MessageBoxes(Ui& ui, TraceSink* trace) : ui_(ui), trace_(trace) {}

MsgBoxResult MessageBoxes::Show(std::string_view text, MsgBoxIcon icon, MsgBoxButtons buttons,
                                std::string_view title) {
  return Show(MessageBoxRequest{std::string(text), icon, buttons, std::string(title)});
}

MsgBoxResult MessageBoxes::Show(const MessageBoxRequest& given) {
  // Copied so that the default title can be filled in once, and responder, window and trace then
  // see the same title.
  MessageBoxRequest request = given;
  if (request.title.empty()) request.title = default_title_;
  MsgBoxResult result = FirstButton(request.buttons);
  std::string note;
  std::optional<MessageBoxResponder::Answer> scripted;
  if (responder_ != nullptr) scripted = responder_->AnswerBox(request);
  // A responder that returns no answer lets the real window open.
  if (scripted) {
    result = scripted->result;
    note = scripted->note;
  } else {
    auto* box = ui_.Open<MessageBoxWindow>(request);
    // The barrier spans the whole modal Show, which must return before result() holds the user's
    // choice. The box is read after it has closed, so it has to outlive its own unloading.
    ui_.PushTimerBarrier(box);
    box->Show(ShowMode::kModal);
    ui_.PopTimerBarrier(box);
    result = box->result();
  }
  if (trace_ != nullptr) {
    // Written once the answer is known, so anything traced while the box was open comes first.
    std::string line = "msgbox icon=" + std::string(IconName(request.icon)) +
                       " buttons=" + std::string(ButtonsName(request.buttons)) +
                       " title=" + QuoteForTranscript(request.title) +
                       " text=" + QuoteForTranscript(request.text) + " -> " +
                       std::string(ResultName(result));
    if (!note.empty()) line += " " + note;
    trace_->TraceLine(line);
  }
  return result;
}

}  // namespace zbx
