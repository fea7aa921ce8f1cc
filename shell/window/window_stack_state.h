#pragma once

#include "shell/window/state_writer.h"
#include "shell/window/ui.h"

namespace zbx {

// The lines every state dump starts its window part with: "windows" (the visible ones, bottom
// to top), "active" and, when a window is active, "window.caption". Returns the active window
// (null when none), whose own lines the caller adds.
const Window* PutWindowStackState(const Ui& ui, StateWriter& w);

}  // namespace zbx
