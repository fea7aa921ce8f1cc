#include "tools/container/headless_site.h"

#include <algorithm>
#include <map>

#include "component/member_table.h"
#include "component/module_image.h"
#include "component/status.h"
#include "component/units.h"
#include "component/variant.h"
#include "tools/container/script_tokens.h"

namespace zbx {

namespace {

const char* ItemKindName(uint32_t kind) {
  switch (kind) {
    case kZbxItemButton:
      return "button";
    case kZbxItemDefaultButton:
      return "default-button";
    case kZbxItemLabel:
      return "label";
    case kZbxItemListBox:
      return "listbox";
    case kZbxItemIcon:
      return "icon";
    case kZbxItemGroup:
      return "group";
    default:
      return "item";
  }
}

struct ListBox {
  bool sorted = false;
  std::vector<std::string> items;
  int32_t selection = -1;
};

// A dialog without a window: its list boxes hold their items, everything else is printed.
class HeadlessDialog final : public ZbxDialog {
 public:
  explicit HeadlessDialog(const ZbxDialogTemplate& tmpl) {
    for (uint32_t i = 0; i < tmpl.item_count; ++i) {
      const ZbxDialogItem& item = tmpl.items[i];
      if (item.kind == kZbxItemListBox) lists_[item.id].sorted = item.style & kZbxListSorted;
      ids_.push_back(item.id);
    }
  }

  ZbxStatus End(int32_t result) override {
    ended_ = true;
    result_ = result;
    return kZbxOk;
  }
  ZbxStatus SetItemText(int32_t id, const char* text) override {
    return HasItem(id) ? kZbxOk : kStatusInvalidArg;
  }
  ZbxStatus ListAdd(int32_t id, const char* text, int32_t* index) override {
    ListBox* list = List(id);
    if (list == nullptr || text == nullptr) return kStatusInvalidArg;
    auto at = list->items.end();
    if (list->sorted) {
      at = std::upper_bound(list->items.begin(), list->items.end(), std::string(text),
                            [](const std::string& a, const std::string& b) { return Less(a, b); });
    }
    at = list->items.insert(at, text);
    const auto inserted = static_cast<int32_t>(at - list->items.begin());
    if (list->selection >= inserted) ++list->selection;
    if (index != nullptr) *index = inserted;
    return kZbxOk;
  }
  ZbxStatus ListDelete(int32_t id, int32_t index) override {
    ListBox* list = List(id);
    if (list == nullptr || index < 0 || index >= static_cast<int32_t>(list->items.size())) {
      return kStatusInvalidArg;
    }
    list->items.erase(list->items.begin() + index);
    if (list->selection == index)
      list->selection = -1;
    else if (list->selection > index)
      --list->selection;
    return kZbxOk;
  }
  int32_t ListCount(int32_t id) override {
    ListBox* list = List(id);
    return list ? static_cast<int32_t>(list->items.size()) : -1;
  }
  int32_t ListSelection(int32_t id) override {
    ListBox* list = List(id);
    return list ? list->selection : -1;
  }
  ZbxStatus ListText(int32_t id, int32_t index, char** text) override {
    ListBox* list = List(id);
    if (list == nullptr || text == nullptr || index < 0 ||
        index >= static_cast<int32_t>(list->items.size())) {
      return kStatusInvalidArg;
    }
    *text = AllocString(list->items[index]);
    return kZbxOk;
  }
  ZbxStatus ListFind(int32_t id, const char* text, int32_t* index) override {
    ListBox* list = List(id);
    if (list == nullptr || text == nullptr || index == nullptr) return kStatusInvalidArg;
    for (size_t i = 0; i < list->items.size(); ++i) {
      if (NameEqualsIgnoringCase(list->items[i], text)) {
        *index = static_cast<int32_t>(i);
        return kZbxOk;
      }
    }
    *index = -1;
    return kZbxFalse;
  }

  bool HasItem(int32_t id) const { return std::find(ids_.begin(), ids_.end(), id) != ids_.end(); }
  ListBox* List(int32_t id) {
    const auto it = lists_.find(id);
    return it == lists_.end() ? nullptr : &it->second;
  }
  const std::map<int32_t, ListBox>& lists() const { return lists_; }
  bool ended() const { return ended_; }
  int32_t result() const { return result_; }

 private:
  static bool Less(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
      return lower(x) < lower(y);
    });
  }

  std::vector<int32_t> ids_;
  std::map<int32_t, ListBox> lists_;
  bool ended_ = false;
  int32_t result_ = 0;
};

}  // namespace

HeadlessSite::HeadlessSite(std::string name, DialogActions* actions, Printer print)
    : name_(std::move(name)), actions_(actions), print_(std::move(print)) {}

HeadlessSite::~HeadlessSite() {
  if (window_ != nullptr) window_->SiteGone(this);
}

void HeadlessSite::set_window(SiteWindow* window) {
  window_ = window;
  if (window_ != nullptr) window_->SiteResized(this);
}

void HeadlessSite::Attach(ZbxControl* control, ZbxDispatch* dispatch) {
  control_ = control;
  dispatch_ = dispatch;
}

void HeadlessSite::Resize(int32_t width, int32_t height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<size_t>(width_) * height_, 0);
  set_view(ZbxRect{0, 0, width_, height_});
  if (window_ != nullptr) window_->SiteResized(this);
  InvalidateRect(nullptr);
}

void HeadlessSite::Paint() {
  clear_repaint();
  if (control_ == nullptr || pixels_.empty()) return;
  const ZbxSurface surface{pixels_.data(), width_, height_, width_};
  const ZbxRect rect = view();
  control_->Draw(&surface, &rect);
  ++paints_;
}

void HeadlessSite::FlushPaint() {
  if (repaint_pending()) Paint();
}

ZbxStatus HeadlessSite::InvalidateRect(const ZbxRect* rect) {
  SiteBase::InvalidateRect(rect);
  if (window_ != nullptr) window_->RepaintDue(this);
  return kZbxOk;
}

ZbxStatus HeadlessSite::Refresh() {
  Paint();
  if (window_ != nullptr) window_->PresentNow(this);
  return kZbxOk;
}

std::string HeadlessSite::EventName(int32_t dispid) const {
  ZbxMemberInfo info;
  for (uint32_t i = 0; dispatch_ != nullptr && dispatch_->GetEventInfo(i, &info) == kZbxOk; ++i) {
    if (info.dispid == dispid) return info.name;
  }
  return "#" + std::to_string(dispid);
}

ZbxStatus HeadlessSite::FireEvent(int32_t dispid, const ZbxVariant* args, uint32_t count) {
  if (!print_events_) return kZbxOk;
  std::string line = "event " + name_ + " " + EventName(dispid);
  for (uint32_t i = 0; i < count; ++i) line += " " + FormatValue(args[i]);
  print_(line);
  return kZbxOk;
}

// An icon item names the module's icon resource by number.
std::string HeadlessSite::DescribeIcon(const ZbxDialogItem& item) const {
  if (item.kind != kZbxItemIcon) return "";
  const auto id = ParseInteger(item.text ? item.text : "");
  const std::string file = module_path_.substr(module_path_.rfind('/') + 1);
  if (!id || *id < 0 || *id > UINT32_MAX || module_path_.empty()) return " shows no icon";
  const std::string what = "icon " + std::to_string(*id) + " of " + file;
  const auto image =
      ReadModuleImage(module_path_, ModuleResourceType::kIcon, static_cast<uint32_t>(*id));
  if (!image) return " shows no icon (no " + what + ")";
  return " shows " + what + " " + std::to_string(image->width) + "x" +
         std::to_string(image->height);
}

void HeadlessSite::PrintTemplate(const ZbxDialogTemplate& tmpl) const {
  print_("dialog " + Quote(tmpl.caption ? tmpl.caption : "") + " " + std::to_string(tmpl.width) +
         "x" + std::to_string(tmpl.height) + " font " + Quote(tmpl.font ? tmpl.font : "") + " " +
         std::to_string(tmpl.point_size));
  for (uint32_t i = 0; i < tmpl.item_count; ++i) {
    const ZbxDialogItem& item = tmpl.items[i];
    print_("  " + std::string(ItemKindName(item.kind)) + " " + std::to_string(item.id) + " " +
           Quote(item.text ? item.text : "") + " at " + std::to_string(item.x) + "," +
           std::to_string(item.y) + " size " + std::to_string(item.width) + "x" +
           std::to_string(item.height) + DescribeIcon(item));
  }
}

void HeadlessSite::PrintOutcome(const DialogOutcome& outcome) const {
  for (const auto& [list_id, items] : outcome.lists) {
    std::string line = "list " + std::to_string(list_id);
    for (const std::string& item : items) line += " " + Quote(item);
    print_(line);
  }
  print_("dialog end " + std::to_string(outcome.result));
}

ZbxStatus HeadlessSite::RunDialog(const ZbxDialogTemplate* tmpl, ZbxDialogHandler* handler,
                                  int32_t* result) {
  if (tmpl == nullptr || result == nullptr) return kStatusPointer;
  PrintTemplate(*tmpl);
  // Queued actions answer first, so a script stays the same with or without a window.
  const DialogOutcome outcome = window_ != nullptr && actions_->empty()
                                    ? window_->RunDialog(*tmpl, handler, module_path_)
                                    : RunHeadless(*tmpl, handler);
  PrintOutcome(outcome);
  *result = outcome.result;
  return kZbxOk;
}

DialogOutcome HeadlessSite::RunHeadless(const ZbxDialogTemplate& tmpl, ZbxDialogHandler* handler) {
  HeadlessDialog dialog(tmpl);
  if (handler != nullptr) handler->OnInit(&dialog);
  while (!dialog.ended()) {
    if (actions_->empty()) {
      print_("dialog has no more actions: cancelled");
      dialog.End(kZbxIdCancel);
      break;
    }
    const DialogAction action = actions_->Pop();
    int32_t id = action.id;
    uint32_t notification = kZbxNotifyClicked;
    if (action.kind == DialogAction::Kind::kSelect) {
      ListBox* list = dialog.List(action.id);
      int32_t index = action.index;
      if (list != nullptr && index < 0) dialog.ListFind(action.id, action.text.c_str(), &index);
      if (list == nullptr || index < 0 || index >= static_cast<int32_t>(list->items.size())) {
        print_("dialog: no such list item");
        continue;
      }
      list->selection = index;
      notification = kZbxNotifySelectionChanged;
    } else if (action.kind != DialogAction::Kind::kPress) {
      print_("dialog: action not expected here, dropped");
      continue;
    } else if (!dialog.HasItem(id)) {
      print_("dialog: no control " + std::to_string(id));
      continue;
    }
    const ZbxStatus handled =
        handler != nullptr ? handler->OnCommand(&dialog, id, notification) : kZbxFalse;
    if (handled == kZbxFalse && notification == kZbxNotifyClicked &&
        (id == kZbxIdOk || id == kZbxIdCancel)) {
      dialog.End(id);
    }
  }
  DialogOutcome outcome;
  outcome.result = dialog.result();
  for (const auto& [list_id, list] : dialog.lists())
    outcome.lists.emplace_back(list_id, list.items);
  return outcome;
}

ZbxStatus HeadlessSite::MessageBox(const char* text, const char* caption, uint32_t flags,
                                   int32_t* result) {
  if (text == nullptr || result == nullptr) return kStatusPointer;
  int32_t answer = (flags & 0xF) == kZbxMbYesNo ? kZbxIdYes : kZbxIdOk;
  if (!actions_->empty() && actions_->front().kind == DialogAction::Kind::kAnswer) {
    answer = actions_->Pop().id;
  } else if (window_ != nullptr) {
    answer = window_->MessageBox(text, caption, flags);
  }
  std::string line = "message " + Quote(text);
  if (caption != nullptr) line += " caption " + Quote(caption);
  print_(line + " answer " + std::to_string(answer));
  *result = answer;
  return kZbxOk;
}

ZbxStatus HeadlessSite::OpenFileDialog(const ZbxFileDialogRequest* request, char** path) {
  if (request == nullptr || path == nullptr) return kStatusPointer;
  *path = nullptr;
  std::string line = "file-open " + Quote(request->filter ? request->filter : "");
  if (actions_->empty() || (actions_->front().kind != DialogAction::Kind::kFile &&
                            actions_->front().kind != DialogAction::Kind::kCancelFile)) {
    if (window_ != nullptr) {
      const auto chosen = window_->OpenFile(*request);
      print_(line + (chosen ? " chose " + Quote(*chosen) : std::string(" cancelled")));
      if (!chosen) return kZbxFalse;
      *path = AllocString(*chosen);
      return kZbxOk;
    }
    print_(line + " no answer queued: cancelled");
    return kZbxFalse;
  }
  const DialogAction action = actions_->Pop();
  if (action.kind == DialogAction::Kind::kCancelFile) {
    print_(line + " cancelled");
    return kZbxFalse;
  }
  print_(line + " chose " + Quote(action.text));
  *path = AllocString(action.text);
  return kZbxOk;
}

}  // namespace zbx
