#include "archive/control/testing/scripted_site.h"

#include <algorithm>
#include <cctype>

#include "component/status.h"
#include "component/variant.h"

namespace zbx::testing {
namespace {

class ScriptedDialog : public ZbxDialog {
 public:
  explicit ScriptedDialog(ShownDialog* shown) : shown_(shown) {
    for (const ShownItem& item : shown->items) {
      if (item.kind == kZbxItemListBox) sorted_[item.id] = (item.style & kZbxListSorted) != 0;
    }
  }

  bool ended() const { return ended_; }

  ZbxStatus End(int32_t result) override {
    ended_ = true;
    shown_->result = result;
    return kZbxOk;
  }
  ZbxStatus SetItemText(int32_t id, const char* text) override { return kZbxOk; }
  ZbxStatus ListAdd(int32_t id, const char* text, int32_t* index) override {
    auto& list = shown_->lists[id];
    auto at = list.end();
    if (sorted_[id]) {
      at = std::upper_bound(list.begin(), list.end(), std::string(text),
                            [](const std::string& a, const std::string& b) {
                              return std::lexicographical_compare(
                                  a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                                    return std::tolower(static_cast<unsigned char>(x)) <
                                           std::tolower(static_cast<unsigned char>(y));
                                  });
                            });
    }
    at = list.insert(at, text);
    const int32_t position = static_cast<int32_t>(at - list.begin());
    if (index != nullptr) *index = position;
    const auto selected = selection_.find(id);
    if (selected != selection_.end() && selected->second >= position) ++selected->second;
    return kZbxOk;
  }
  ZbxStatus ListDelete(int32_t id, int32_t index) override {
    auto& list = shown_->lists[id];
    if (index < 0 || index >= static_cast<int32_t>(list.size())) return kStatusInvalidArg;
    list.erase(list.begin() + index);
    const auto selected = selection_.find(id);
    if (selected != selection_.end()) {
      if (selected->second == index) {
        selected->second = -1;
      } else if (selected->second > index) {
        --selected->second;
      }
    }
    return kZbxOk;
  }
  int32_t ListCount(int32_t id) override { return static_cast<int32_t>(shown_->lists[id].size()); }
  int32_t ListSelection(int32_t id) override {
    const auto selected = selection_.find(id);
    return selected == selection_.end() ? -1 : selected->second;
  }
  ZbxStatus ListText(int32_t id, int32_t index, char** text) override {
    auto& list = shown_->lists[id];
    if (index < 0 || index >= static_cast<int32_t>(list.size())) return kStatusInvalidArg;
    *text = AllocString(list[index]);
    return kZbxOk;
  }
  ZbxStatus ListFind(int32_t id, const char* text, int32_t* index) override {
    auto& list = shown_->lists[id];
    const auto it = std::find(list.begin(), list.end(), text);
    *index = it == list.end() ? -1 : static_cast<int32_t>(it - list.begin());
    return kZbxOk;
  }
  void Select(int32_t id, const std::string& text) {
    int32_t index = -1;
    ListFind(id, text.c_str(), &index);
    selection_[id] = index;
  }

 private:
  ShownDialog* shown_;
  std::map<int32_t, bool> sorted_;
  std::map<int32_t, int32_t> selection_;
  bool ended_ = false;
};

}  // namespace

ZbxStatus ScriptedSite::RunDialog(const ZbxDialogTemplate* tmpl, ZbxDialogHandler* handler,
                                  int32_t* result) {
  dialogs.push_back({tmpl->caption ? tmpl->caption : "",
                     tmpl->width,
                     tmpl->height,
                     tmpl->font ? tmpl->font : "",
                     tmpl->point_size,
                     {},
                     {},
                     0});
  ShownDialog& shown = dialogs.back();
  for (uint32_t i = 0; i < tmpl->item_count; ++i) {
    const ZbxDialogItem& item = tmpl->items[i];
    shown.items.push_back({item.kind, item.id, item.text ? item.text : "", item.x, item.y,
                           item.width, item.height, item.style});
  }
  ScriptedDialog dialog(&shown);
  handler->OnInit(&dialog);
  while (!dialog.ended() && !actions.empty()) {
    const DialogAction action = actions.front();
    actions.pop_front();
    if (action.kind == DialogAction::kSelect) {
      dialog.Select(action.id, action.text);
      continue;
    }
    if (handler->OnCommand(&dialog, action.id, 0) != kZbxOk &&
        (action.id == kZbxIdOk || action.id == kZbxIdCancel)) {
      dialog.End(action.id);
    }
  }
  if (!dialog.ended()) dialog.End(kZbxIdCancel);
  *result = shown.result;
  return kZbxOk;
}

ZbxStatus ScriptedSite::MessageBox(const char* text, const char* caption, uint32_t flags,
                                   int32_t* result) {
  messages.push_back(caption == nullptr ? text : std::string(caption) + ": " + text);
  *result = kZbxIdOk;
  return kZbxOk;
}

ZbxStatus ScriptedSite::OpenFileDialog(const ZbxFileDialogRequest* request, char** path) {
  file_requests.push_back(*request);
  *path = nullptr;
  if (file_answers.empty() || !file_answers.front()) {
    if (!file_answers.empty()) file_answers.pop_front();
    return kZbxFalse;
  }
  *path = AllocString(*file_answers.front());
  file_answers.pop_front();
  return kZbxOk;
}

}  // namespace zbx::testing
