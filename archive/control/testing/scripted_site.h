#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "component/site_base.h"

namespace zbx::testing {

// A dialog item as the host was asked to show it.
struct ShownItem {
  uint32_t kind;
  int32_t id;
  std::string text;
  int16_t x, y, width, height;
  uint32_t style;
};

struct ShownDialog {
  std::string caption;
  int16_t width, height;
  std::string font;
  int16_t point_size;
  std::vector<ShownItem> items;
  // The list boxes' items when the dialog ended, by identifier.
  std::map<int32_t, std::vector<std::string>> lists;
  int32_t result = 0;
};

// What a user does in a dialog: press a button, or select a list item by its text.
struct DialogAction {
  enum Kind { kPress, kSelect } kind;
  int32_t id;
  std::string text;
};

// A headless host: dialogs play a queue of actions and end with Escape when it runs out,
// file-open dialogs take queued answers (nullopt: cancelled), message boxes are recorded.
class ScriptedSite : public SiteBase {
 public:
  std::deque<DialogAction> actions;
  std::deque<std::optional<std::string>> file_answers;
  std::vector<std::string> messages;
  std::vector<ShownDialog> dialogs;
  std::vector<ZbxFileDialogRequest> file_requests;

  ZbxStatus RunDialog(const ZbxDialogTemplate* tmpl, ZbxDialogHandler* handler,
                      int32_t* result) override;
  ZbxStatus MessageBox(const char* text, const char* caption, uint32_t flags,
                       int32_t* result) override;
  ZbxStatus OpenFileDialog(const ZbxFileDialogRequest* request, char** path) override;
};

}  // namespace zbx::testing
