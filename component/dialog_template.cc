#include "component/dialog_template.h"

#include "component/status.h"

namespace zbx {

DialogTemplate::DialogTemplate(std::string caption, int16_t width, int16_t height, std::string font,
                               int16_t point_size, uint32_t style) {
  tmpl_.caption = Keep(std::move(caption));
  tmpl_.width = width;
  tmpl_.height = height;
  tmpl_.font = Keep(std::move(font));
  tmpl_.point_size = point_size;
  tmpl_.style = style;
}

const char* DialogTemplate::Keep(std::string text) {
  texts_.push_back(std::move(text));
  return texts_.back().c_str();
}

DialogTemplate& DialogTemplate::Add(uint32_t kind, int32_t id, std::string text, int16_t x,
                                    int16_t y, int16_t width, int16_t height, uint32_t style) {
  items_.push_back(ZbxDialogItem{kind, id, Keep(std::move(text)), x, y, width, height, style});
  return *this;
}

DialogTemplate& DialogTemplate::AddItemsOf(const ZbxDialogTemplate& other, int16_t dx, int16_t dy) {
  for (uint32_t i = 0; i < other.item_count; ++i) {
    const ZbxDialogItem& item = other.items[i];
    Add(item.kind, item.id, item.text ? item.text : "", static_cast<int16_t>(item.x + dx),
        static_cast<int16_t>(item.y + dy), item.width, item.height, item.style);
  }
  return *this;
}

const ZbxDialogTemplate* DialogTemplate::get() {
  tmpl_.item_count = static_cast<uint32_t>(items_.size());
  tmpl_.items = items_.data();
  return &tmpl_;
}

ZbxStatus DialogHandler::OnInit(ZbxDialog* dialog) {
  try {
    if (on_init_) on_init_(dialog);
    return kZbxOk;
  } catch (...) {
    return kStatusFail;
  }
}

ZbxStatus DialogHandler::OnCommand(ZbxDialog* dialog, int32_t id, uint32_t notification) {
  try {
    return on_command_ && on_command_(dialog, id, notification) ? kZbxOk : kZbxFalse;
  } catch (...) {
    return kStatusFail;
  }
}

std::string DialogListText(ZbxDialog* dialog, int32_t id, int32_t index) {
  char* text = nullptr;
  if (dialog->ListText(id, index, &text) != kZbxOk || text == nullptr) return {};
  std::string result(text);
  ZbxFree(text);
  return result;
}

}  // namespace zbx
