#pragma once
// A control's dialog template shown as a modal window of the platform: sizes in dialog units
// become pixels by the template's font, items become labels, buttons, list boxes, group
// frames and the module's icon; button presses and list selections go to the control's
// handler, and OK or Cancel it does not handle end the dialog.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/abi.h"
#include "shell/controls/command_button.h"
#include "shell/controls/frame.h"
#include "shell/controls/label.h"
#include "shell/controls/list_box.h"
#include "shell/window/window.h"
#include "tools/container/site_window.h"

namespace zbx {

// Dialog units in pixels: a quarter of the font's average character width, an eighth of its
// height.
struct DialogUnits {
  int base_x = 6;
  int base_y = 13;
  int X(int units) const { return (units * base_x + 2) / 4; }
  int Y(int units) const { return (units * base_y + 4) / 8; }
};

class DialogWindow final : public Window, public ZbxDialog {
 public:
  DialogWindow(Ui& ui, const ZbxDialogTemplate& tmpl, ZbxDialogHandler* handler,
               std::string module_path);

  // Shows it modally until it ends; what it ended with and its list boxes' items.
  DialogOutcome Run();
  const DialogUnits& units() const { return units_; }

  void OnLoad() override;
  void OnKeyDown(KeyEvent& e) override;
  void OnQueryUnload(UnloadMode mode, bool* cancel) override;

  ZbxStatus End(int32_t result) override;
  ZbxStatus SetItemText(int32_t id, const char* text) override;
  ZbxStatus ListAdd(int32_t id, const char* text, int32_t* index) override;
  ZbxStatus ListDelete(int32_t id, int32_t index) override;
  int32_t ListCount(int32_t id) override;
  int32_t ListSelection(int32_t id) override;
  ZbxStatus ListText(int32_t id, int32_t index, char** text) override;
  ZbxStatus ListFind(int32_t id, const char* text, int32_t* index) override;

 private:
  void AddItem(const ZbxDialogItem& item);
  void DrawIcon(const ZbxDialogItem& item);
  void Command(int32_t id, uint32_t notification);
  ListBox* List(int32_t id);

  const ZbxDialogTemplate& tmpl_;
  ZbxDialogHandler* handler_;
  std::string module_path_;
  std::string font_name_;
  double point_size_ = 8;
  DialogUnits units_;
  std::vector<std::unique_ptr<Control>> items_;
  std::map<int32_t, Control*> by_id_;
  std::vector<std::pair<int32_t, ListBox*>> lists_;
  bool ended_ = false;
  int32_t result_ = 0;
};

}  // namespace zbx
