#pragma once
// Builds a ZbxDialogTemplate that owns its texts, and adapts callables to ZbxDialogHandler.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "component/abi.h"

namespace zbx {

class DialogTemplate {
 public:
  DialogTemplate(std::string caption, int16_t width, int16_t height, std::string font,
                 int16_t point_size, uint32_t style = kZbxDialogCaption | kZbxDialogSystemMenu);
  DialogTemplate(const DialogTemplate&) = delete;
  DialogTemplate& operator=(const DialogTemplate&) = delete;

  DialogTemplate& Add(uint32_t kind, int32_t id, std::string text, int16_t x, int16_t y,
                      int16_t width, int16_t height, uint32_t style = 0);
  // Copies another template's items, moved by (dx, dy).
  DialogTemplate& AddItemsOf(const ZbxDialogTemplate& other, int16_t dx, int16_t dy);
  // Valid until the template changes or goes.
  const ZbxDialogTemplate* get();

 private:
  const char* Keep(std::string text);

  std::deque<std::string> texts_;
  std::vector<ZbxDialogItem> items_;
  ZbxDialogTemplate tmpl_{};
};

// Exceptions from the callables are contained: a failing handler answers kStatusFail.
class DialogHandler final : public ZbxDialogHandler {
 public:
  using InitFn = std::function<void(ZbxDialog*)>;
  // Returns true when it handled the command.
  using CommandFn = std::function<bool(ZbxDialog*, int32_t id, uint32_t notification)>;

  DialogHandler(InitFn on_init, CommandFn on_command)
      : on_init_(std::move(on_init)), on_command_(std::move(on_command)) {}
  ZbxStatus OnInit(ZbxDialog* dialog) override;
  ZbxStatus OnCommand(ZbxDialog* dialog, int32_t id, uint32_t notification) override;

 private:
  InitFn on_init_;
  CommandFn on_command_;
};

// Reads a list item's text through the host's dialog.
std::string DialogListText(ZbxDialog* dialog, int32_t id, int32_t index);

}  // namespace zbx
