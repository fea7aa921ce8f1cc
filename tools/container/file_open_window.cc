#include "tools/container/file_open_window.h"

#include <filesystem>
#include <system_error>

#include "shell/display/key_codes.h"
#include "shell/draw/color.h"

namespace zbx {

namespace {

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

std::vector<std::string> FilterPatterns(const std::string& filter) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t bar = filter.find('|'); bar != std::string::npos; bar = filter.find('|', start)) {
    fields.push_back(Trim(filter.substr(start, bar - start)));
    start = bar + 1;
  }
  fields.push_back(Trim(filter.substr(start)));
  std::vector<std::string> patterns;
  for (size_t i = 1; i < fields.size(); i += 2) {
    size_t from = 0;
    const std::string& f = fields[i];
    for (size_t semi = f.find(';');; semi = f.find(';', from)) {
      const std::string one = Trim(f.substr(from, semi == std::string::npos ? semi : semi - from));
      if (!one.empty()) patterns.push_back(one);
      if (semi == std::string::npos) break;
      from = semi + 1;
    }
  }
  if (patterns.empty()) patterns.push_back("*");
  return patterns;
}

bool MatchesPattern(const std::string& name, const std::string& pattern) {
  // "*.*" also takes names without a dot, as the classic dialogs do.
  if (pattern == "*.*" || pattern == "*") return true;
  size_t n = 0, p = 0, star = std::string::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n, ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++, mark = n;
    } else if (star != std::string::npos) {
      p = star + 1, n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

FileOpenWindow::FileOpenWindow(Ui& ui, const ZbxFileDialogRequest& request)
    : Window(ui, "FileOpen"),
      patterns_(FilterPatterns(request.filter ? request.filter : "")),
      where_(*this),
      files_(*this),
      ok_(*this),
      cancel_(*this) {
  std::error_code error;
  folder_ = std::filesystem::current_path(error).string();
}

void FileOpenWindow::OnLoad() {
  SetCaption("Open");
  Move(0, 0, 340, 300);
  CenterOnScreen();
  SetBackColor(colors::kButtonFace);
  SetKeyPreview(true);
  where_.SetFont("MS Sans Serif", 8);
  where_.SetCaption(folder_);
  where_.Move(8, 8, client_width() - 16, 16);
  files_.SetFont(FontDesc{"MS Sans Serif", 8});
  files_.SetSorted(true);
  files_.Move(8, 28, client_width() - 100, client_height() - 36);
  ok_.SetCaption("OK");
  ok_.SetFont("MS Sans Serif", 8);
  ok_.SetDefault(true);
  ok_.Move(client_width() - 84, 28, 76, 24);
  ok_.on_click = [this] { Choose(); };
  cancel_.SetCaption("Cancel");
  cancel_.SetFont("MS Sans Serif", 8);
  cancel_.SetCancel(true);
  cancel_.Move(client_width() - 84, 58, 76, 24);
  cancel_.on_click = [this] { Hide(); };
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    if (!entry.is_regular_file(error)) continue;
    const std::string name = entry.path().filename().string();
    for (const std::string& pattern : patterns_) {
      if (MatchesPattern(name, pattern)) {
        files_.AddItem(name);
        break;
      }
    }
  }
}

void FileOpenWindow::OnKeyDown(KeyEvent& e) {
  if (e.key_code == kKeyEscape) {
    e.key_code = 0;
    Hide();
  }
}

void FileOpenWindow::Choose() {
  if (files_.list_index() < 0) return;
  chosen_ = (std::filesystem::path(folder_) / files_.text()).string();
  Hide();
}

std::optional<std::string> FileOpenWindow::Run() {
  Show(ShowMode::kModal);
  return chosen_;
}

}  // namespace zbx
