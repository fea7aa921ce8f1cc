/*
 * Turns a settings problem and its file into the Japanese text that SettingsError hands to
 * std::runtime_error as what(), while problem, path and technical detail stay apart for callers.
 */
#include "shell/settings/settings_error.h"

namespace zbx {

std::string SettingsProblemMessage(SettingsProblem problem, const std::filesystem::path& file) {
  const std::string name = file.string();
  switch (problem) {
    case SettingsProblem::kCannotOpen:
      return "設定ファイルを開けませんでした。\n" + name;
    case SettingsProblem::kBusy:
      return "ほかのプログラムが設定ファイルを使っているため、読み書きできませんでした。\n" + name +
             "\nしばらくしてから、もういちど始めてください。";
    case SettingsProblem::kDamaged:
      return "設定ファイルがこわれています。\n" + name;
    case SettingsProblem::kReadOnly:
      return "設定ファイルに書きこむことが許されていません。\n" + name;
    case SettingsProblem::kDiskFull:
      return "ディスクがいっぱいで、設定ファイルに書きこめませんでした。\n" + name;
    // Leaves the switch for the general message below, which would also serve a value outside the
    // enumerators, so some text always comes back.
    case SettingsProblem::kFailed:
      break;
  }
  return "設定ファイルを読み書きできませんでした。\n" + name;
}

SettingsError::SettingsError(SettingsProblem problem, const std::filesystem::path& file,
                             std::string detail)
    : std::runtime_error(SettingsProblemMessage(problem, file)),
      problem_(problem),
      file_(file),
      detail_(std::move(detail)) {}

}  // namespace zbx
