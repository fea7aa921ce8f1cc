#include "shell/window/window_stack_state.h"

#include <string>

namespace zbx {

const Window* PutWindowStackState(const Ui& ui, StateWriter& w) {
  std::string stack;
  for (Window* win : ui.z_order())
    if (win->visible()) stack += (stack.empty() ? "" : " ") + win->name();
  w.Put("windows", stack);
  const Window* active = ui.active_window();
  w.Put("active", active != nullptr ? active->name() : "");
  if (active != nullptr) w.PutText("window.caption", active->caption());
  return active;
}

}  // namespace zbx
