#include "archive/control/archive_edit_dialog.h"

#include <filesystem>
#include <string>

#include "component/dialog_template.h"
#include "component/variant.h"

namespace zbx {
namespace {

constexpr uint32_t kListStyle = kZbxListSorted | kZbxListNotify | kZbxListScroll | kZbxBorder;

// Frees a path the host allocated for us.
struct HostString {
  char* text = nullptr;
  ~HostString() { ZbxFree(text); }
};

}  // namespace

bool ArchiveEditDialog::Run() {
  if (site_ == nullptr) return false;
  DialogTemplate tmpl("QJAr1 Property", 185, 147, "ＭＳ Ｐゴシック", 9);
  tmpl.Add(kZbxItemDefaultButton, kZbxIdOk, "Close", 128, 7, 50, 14)
      .Add(kZbxItemLabel, -1, "&List:", 7, 7, 106, 9)
      .Add(kZbxItemListBox, kListId, "", 7, 17, 118, 123, kListStyle)
      .Add(kZbxItemButton, kAddId, "&Add...", 128, 79, 50, 13)
      .Add(kZbxItemButton, kRemoveId, "&Remove...", 128, 97, 50, 13)
      .Add(kZbxItemButton, kRefreshAllId, "&Refresh All...", 128, 127, 50, 13);
  DialogHandler handler(
      [this](ZbxDialog* dialog) { Fill(dialog); },
      [this](ZbxDialog* dialog, int32_t id, uint32_t) { return OnCommand(dialog, id); });
  int32_t result = 0;
  return site_->RunDialog(tmpl.get(), &handler, &result) == 0;
}

void ArchiveEditDialog::Fill(ZbxDialog* dialog) {
  for (int32_t i = 0; i < store_.EntryCount(); ++i) {
    const std::string name(store_.EntryName(i));
    int32_t index = 0;
    dialog->ListAdd(kListId, name.c_str(), &index);
  }
}

bool ArchiveEditDialog::OnCommand(ZbxDialog* dialog, int32_t id) {
  switch (id) {
    case kAddId:
      Add(dialog);
      return true;
    case kRemoveId:
      Remove(dialog);
      return true;
    case kRefreshAllId:
      return true;
    default:
      return false;  // Close, Escape and the close box end the dialog
  }
}

void ArchiveEditDialog::Add(ZbxDialog* dialog) {
  const ZbxFileDialogRequest request{"*.*", "All Files (*.*) | *.* ||", nullptr, 0};
  HostString path;
  if (site_->OpenFileDialog(&request, &path.text) != 0 || path.text == nullptr) return;
  const std::string name = std::filesystem::path(path.text).filename().string();
  if (store_.AddEntry(name, path.text) < 0) {
    Message("Add Failed");
    return;
  }
  int32_t index = 0;
  dialog->ListAdd(kListId, name.c_str(), &index);
}

void ArchiveEditDialog::Remove(ZbxDialog* dialog) {
  const int32_t selected = dialog->ListSelection(kListId);
  if (selected < 0) {
    Message("File Name not selected");
    return;
  }
  const std::string name = DialogListText(dialog, kListId, selected);
  if (!store_.RemoveEntry(name)) {
    Message("Remove Failed");
    return;
  }
  dialog->ListDelete(kListId, selected);
}

void ArchiveEditDialog::Message(std::string_view text) {
  const std::string copy(text);
  int32_t answer = 0;
  site_->MessageBox(copy.c_str(), nullptr, kZbxMbOk, &answer);
}

}  // namespace zbx
