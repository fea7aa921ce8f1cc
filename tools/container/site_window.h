#pragma once
// What the container's window offers its sites: each control's area on the screen, and modal
// dialogs, message boxes and file-open dialogs of the platform. Without a window the container
// answers all of them from its action queue.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "component/abi.h"

namespace zbx {

class HeadlessSite;

struct DialogOutcome {
  int32_t result = 0;
  // Each list box's id and items, in the order they show.
  std::vector<std::pair<int32_t, std::vector<std::string>>> lists;
};

class SiteWindow {
 public:
  virtual ~SiteWindow() = default;

  // The site's size changed (also when it is new): its area follows.
  virtual void SiteResized(HeadlessSite* site) = 0;
  // The site goes away.
  virtual void SiteGone(HeadlessSite* site) = 0;
  // A deferred repaint is due: the area repaints at the loop's next idle moment.
  virtual void RepaintDue(HeadlessSite* site) = 0;
  // The site has just painted: compose and present the display before returning.
  virtual void PresentNow(HeadlessSite* site) = 0;

  virtual DialogOutcome RunDialog(const ZbxDialogTemplate& tmpl, ZbxDialogHandler* handler,
                                  const std::string& module_path) = 0;
  // Answers the button id.
  virtual int32_t MessageBox(const std::string& text, const char* caption, uint32_t flags) = 0;
  // The chosen path, or nothing when cancelled.
  virtual std::optional<std::string> OpenFile(const ZbxFileDialogRequest& request) = 0;
};

}  // namespace zbx
