/*
 * Filters one Xlib error and passes the rest to the handler it replaced.
 */
#include "shell/backends/sdl/x11_wakeup_errors.h"

#if ZBX_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace zbx {

#if ZBX_HAVE_X11
namespace {

XErrorHandler previous_handler = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previous_handler != nullptr ? previous_handler(display, error) : 0;
}

}  // namespace

void IgnoreLateWakeupErrors() {
  // A second installation would return OnXError as its own predecessor, and any other error would
  // recurse endlessly.
  if (previous_handler != nullptr) return;
  previous_handler = XSetErrorHandler(OnXError);
}
#else
void IgnoreLateWakeupErrors() {}
#endif

}  // namespace zbx
