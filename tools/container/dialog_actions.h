#pragma once
// The queue of answers a headless container gives to dialogs, message boxes and file-open
// requests, in the order they come up.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace zbx {

struct DialogAction {
  enum class Kind {
    kPress,   // press the dialog control with this id
    kSelect,  // select a list item (by index or by text) in the list box with this id
    kFile,    // answer a file-open dialog with a path
    kCancelFile,
    kAnswer,  // answer a message box with a button id
  };
  Kind kind = Kind::kPress;
  int32_t id = 0;
  int32_t index = -1;  // kSelect by index; -1 when by text
  std::string text;    // kSelect by text, kFile path
};

class DialogActions {
 public:
  void Push(DialogAction action) { queue_.push_back(std::move(action)); }
  bool empty() const { return queue_.empty(); }
  size_t size() const { return queue_.size(); }
  const DialogAction& front() const { return queue_.front(); }
  DialogAction Pop() {
    DialogAction a = std::move(queue_.front());
    queue_.pop_front();
    return a;
  }
  void Clear() { queue_.clear(); }

 private:
  std::deque<DialogAction> queue_;
};

}  // namespace zbx
