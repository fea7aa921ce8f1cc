#pragma once
// A small file-open dialog: the files of the current folder that match the request's filter,
// in a list; OK (or Enter) takes the selected one, Cancel or Escape gives none.

#include <optional>
#include <string>
#include <vector>

#include "component/abi.h"
#include "shell/controls/command_button.h"
#include "shell/controls/label.h"
#include "shell/controls/list_box.h"
#include "shell/window/window.h"

namespace zbx {

// The patterns of a filter "Description | pattern;pattern | … ||" (every second field).
std::vector<std::string> FilterPatterns(const std::string& filter);
// '*' and '?' wildcards.
bool MatchesPattern(const std::string& name, const std::string& pattern);

class FileOpenWindow final : public Window {
 public:
  FileOpenWindow(Ui& ui, const ZbxFileDialogRequest& request);

  // Shows it modally; the chosen file's full path, or nothing.
  std::optional<std::string> Run();

  void OnLoad() override;
  void OnKeyDown(KeyEvent& e) override;

 private:
  void Choose();

  std::string folder_;
  std::vector<std::string> patterns_;
  Label where_;
  ListBox files_;
  CommandButton ok_;
  CommandButton cancel_;
  std::optional<std::string> chosen_;
};

}  // namespace zbx
