#pragma once

namespace zbx {

// SDL wakes a waiting event loop by sending a message to one of its windows over a second
// X connection. When that window is destroyed before the X server delivers the message, the
// server answers BadWindow on that connection, and Xlib's default handler ends the program
// (seen at the close box and at exit). Installed before SDL opens the display, this handler
// ignores exactly that error and hands every other one on. Does nothing without X11.
void IgnoreLateWakeupErrors();

}  // namespace zbx
