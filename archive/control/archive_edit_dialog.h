#pragma once

#include <string_view>

#include "archive/store/archive_store.h"
#include "component/abi.h"

namespace zbx {

// The archive's editing dialog (the Properties verb): a sorted list of the entries' names with
// buttons that add a file chosen in the host's file-open dialog and remove the selected entry.
// It works directly on the store; there is no cancel.
class ArchiveEditDialog {
 public:
  static constexpr int32_t kListId = 208;
  static constexpr int32_t kAddId = 209;
  static constexpr int32_t kRemoveId = 210;
  static constexpr int32_t kRefreshAllId = 211;

  ArchiveEditDialog(ArchiveStore& store, ZbxSite* site) : store_(store), site_(site) {}

  // Runs the dialog modally through the site; false when there is no site to show it.
  bool Run();

 private:
  void Fill(ZbxDialog* dialog);
  bool OnCommand(ZbxDialog* dialog, int32_t id);
  void Add(ZbxDialog* dialog);
  void Remove(ZbxDialog* dialog);
  void Message(std::string_view text);

  ArchiveStore& store_;
  ZbxSite* site_;
};

}  // namespace zbx
