#include "tools/container/dialog_window.h"

#include <algorithm>

#include "component/module_image.h"
#include "component/status.h"
#include "component/variant.h"
#include "shell/display/key_codes.h"
#include "shell/draw/color.h"
#include "shell/window/ui.h"

namespace zbx {

namespace {

constexpr char kAverageSample[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// A label's "&" marks its access key and is not shown; "&&" shows one "&".
std::string WithoutAccessMark(const std::string& text) {
  std::string shown;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

DialogWindow::DialogWindow(Ui& ui, const ZbxDialogTemplate& tmpl, ZbxDialogHandler* handler,
                           std::string module_path)
    : Window(ui, "Dialog"),
      tmpl_(tmpl),
      handler_(handler),
      module_path_(std::move(module_path)),
      font_name_(tmpl.font ? tmpl.font : "MS Sans Serif"),
      point_size_(tmpl.point_size > 0 ? tmpl.point_size : 8) {}

void DialogWindow::OnLoad() {
  SetCaption(tmpl_.caption ? tmpl_.caption : "");
  canvas().SetFont(font_name_, point_size_);
  const int sample = static_cast<int>(sizeof kAverageSample - 1);
  units_.base_x = std::max(1, (canvas().TextWidth(kAverageSample) + sample / 2) / sample);
  units_.base_y = std::max(1, canvas().TextHeight(kAverageSample));
  // The template gives the client area; the frame comes on top of it.
  const int client_w = units_.X(tmpl_.width), client_h = units_.Y(tmpl_.height);
  Move(0, 0, client_w + 100, client_h + 100);
  SetSize(client_w + width() - client_width(), client_h + height() - client_height());
  CenterOnScreen();
  SetBackColor(colors::kButtonFace);
  SetKeyPreview(true);
  for (uint32_t i = 0; i < tmpl_.item_count; ++i) AddItem(tmpl_.items[i]);
}

void DialogWindow::AddItem(const ZbxDialogItem& item) {
  const std::string text = item.text ? item.text : "";
  const int x = units_.X(item.x), y = units_.Y(item.y);
  const int w = units_.X(item.width), h = units_.Y(item.height);
  Control* control = nullptr;
  switch (item.kind) {
    case kZbxItemButton:
    case kZbxItemDefaultButton: {
      auto button = std::make_unique<CommandButton>(*this);
      button->SetCaption(text);
      button->SetFont(font_name_, point_size_);
      if (item.kind == kZbxItemDefaultButton) button->SetDefault(true);
      const int32_t id = item.id;
      button->on_click = [this, id] { Command(id, kZbxNotifyClicked); };
      control = button.get();
      items_.push_back(std::move(button));
      break;
    }
    case kZbxItemLabel: {
      auto label = std::make_unique<Label>(*this);
      label->SetFont(font_name_, point_size_);
      label->SetCaption(WithoutAccessMark(text));
      control = label.get();
      items_.push_back(std::move(label));
      break;
    }
    case kZbxItemListBox: {
      auto list = std::make_unique<ListBox>(*this);
      list->SetFont(FontDesc{font_name_, point_size_});
      list->SetSorted(item.style & kZbxListSorted);
      const int32_t id = item.id;
      list->on_click = [this, id] { Command(id, kZbxNotifySelectionChanged); };
      lists_.emplace_back(id, list.get());
      control = list.get();
      items_.push_back(std::move(list));
      break;
    }
    case kZbxItemGroup: {
      auto frame = std::make_unique<Frame>(*this);
      frame->SetCaption(text);
      frame->SetFont(font_name_, point_size_);
      control = frame.get();
      items_.push_back(std::move(frame));
      break;
    }
    case kZbxItemIcon:
      DrawIcon(item);
      return;
    default:
      return;
  }
  control->Move(x, y, w, h);
  if (item.id != -1) by_id_[item.id] = control;
}

// The icon item names one of the module's icon resources; it shows at its own size.
void DialogWindow::DrawIcon(const ZbxDialogItem& item) {
  const std::string text = item.text ? item.text : "";
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
      text.size() > 9) {
    return;
  }
  const auto image = ReadModuleImage(module_path_, ModuleResourceType::kIcon, std::stoul(text));
  if (!image) return;
  const int left = units_.X(item.x), top = units_.Y(item.y);
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      const size_t at = static_cast<size_t>(y) * image->width + x;
      if (image->opaque[at]) canvas().PSet(left + x, top + y, FromPixel(image->pixels[at]));
    }
  }
}

DialogOutcome DialogWindow::Run() {
  if (handler_ != nullptr) handler_->OnInit(this);
  if (!ended_) Show(ShowMode::kModal);
  DialogOutcome outcome;
  outcome.result = ended_ ? result_ : kZbxIdCancel;
  for (const auto& [id, list] : lists_) {
    std::vector<std::string> items;
    for (int i = 0; i < list->count(); ++i) items.push_back(list->item(i));
    outcome.lists.emplace_back(id, std::move(items));
  }
  return outcome;
}

void DialogWindow::Command(int32_t id, uint32_t notification) {
  if (ended_) return;
  const ZbxStatus handled =
      handler_ != nullptr ? handler_->OnCommand(this, id, notification) : kZbxFalse;
  if (handled == kZbxFalse && notification == kZbxNotifyClicked &&
      (id == kZbxIdOk || id == kZbxIdCancel)) {
    End(id);
  }
}

void DialogWindow::OnKeyDown(KeyEvent& e) {
  // Escape is Cancel, whether or not the dialog has a Cancel button.
  if (e.key_code == kKeyEscape) {
    e.key_code = 0;
    Command(kZbxIdCancel, kZbxNotifyClicked);
  }
}

void DialogWindow::OnQueryUnload(UnloadMode mode, bool* cancel) {
  // The close box is Cancel; the dialog ends when the control lets it.
  if (mode == UnloadMode::kControlMenu && !ended_) {
    *cancel = true;
    Command(kZbxIdCancel, kZbxNotifyClicked);
  }
}

ZbxStatus DialogWindow::End(int32_t result) {
  ended_ = true;
  result_ = result;
  if (visible()) Hide();
  return kZbxOk;
}

ZbxStatus DialogWindow::SetItemText(int32_t id, const char* text) {
  const auto it = by_id_.find(id);
  if (it == by_id_.end() || text == nullptr) return kStatusInvalidArg;
  if (auto* label = dynamic_cast<Label*>(it->second)) label->SetCaption(WithoutAccessMark(text));
  if (auto* button = dynamic_cast<CommandButton*>(it->second)) button->SetCaption(text);
  if (auto* frame = dynamic_cast<Frame*>(it->second)) frame->SetCaption(text);
  return kZbxOk;
}

ListBox* DialogWindow::List(int32_t id) {
  for (const auto& [list_id, list] : lists_)
    if (list_id == id) return list;
  return nullptr;
}

ZbxStatus DialogWindow::ListAdd(int32_t id, const char* text, int32_t* index) {
  ListBox* list = List(id);
  if (list == nullptr || text == nullptr) return kStatusInvalidArg;
  const int at = list->AddItem(text);
  if (index != nullptr) *index = at;
  return kZbxOk;
}

ZbxStatus DialogWindow::ListDelete(int32_t id, int32_t index) {
  ListBox* list = List(id);
  if (list == nullptr || index < 0 || index >= list->count()) return kStatusInvalidArg;
  list->RemoveItem(index);
  return kZbxOk;
}

int32_t DialogWindow::ListCount(int32_t id) {
  ListBox* list = List(id);
  return list ? list->count() : -1;
}

int32_t DialogWindow::ListSelection(int32_t id) {
  ListBox* list = List(id);
  return list ? list->list_index() : -1;
}

ZbxStatus DialogWindow::ListText(int32_t id, int32_t index, char** text) {
  ListBox* list = List(id);
  if (list == nullptr || text == nullptr || index < 0 || index >= list->count()) {
    return kStatusInvalidArg;
  }
  *text = AllocString(list->item(index));
  return kZbxOk;
}

ZbxStatus DialogWindow::ListFind(int32_t id, const char* text, int32_t* index) {
  ListBox* list = List(id);
  if (list == nullptr || text == nullptr || index == nullptr) return kStatusInvalidArg;
  for (int i = 0; i < list->count(); ++i) {
    if (SameIgnoringCase(list->item(i), text)) {
      *index = i;
      return kZbxOk;
    }
  }
  *index = -1;
  return kZbxFalse;
}

}  // namespace zbx
