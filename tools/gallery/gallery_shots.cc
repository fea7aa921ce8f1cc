#include "tools/gallery/gallery_shots.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "shell/script/headless_harness.h"
#include "tools/gallery/gallery_app.h"

namespace zbx {

int WriteGalleryShots(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // A small help file of the viewer's format, so the help view has something to show.
  const std::filesystem::path app_dir = std::filesystem::path(dir) / "appdir";
  std::filesystem::create_directories(app_dir, ec);
  if (FILE* f = std::fopen((app_dir / "ZBRX32.HLP").c_str(), "w")) {
    std::fputs(
        "# ズブリクスの遊び方\n"
        "かんじの読みと使い方が画面の上に出ます。赤い字のところに入るかんじを、"
        "自分の船で撃ってください。\n\n"
        "# キーボード\n"
        "← → で船が動きます。Shift か Ctrl で撃ちます。Tab でボタンを選び、Enter で押します。\n\n"
        "# About this help\n"
        "Headings start with a hash and a blank; paragraphs are separated by blank lines and "
        "wrapped to the width of the viewer.\n",
        f);
    std::fclose(f);
  }
  HeadlessHarness::Options options;
  options.show_message_boxes = true;
  options.platform.app_dir = app_dir.string();
  HeadlessHarness h([] { return std::make_unique<GalleryApp>(); }, options);
  // Each step: commands to bring a view up, the file to write, commands to put it away.
  struct View {
    std::vector<std::string> before;
    std::string file;
    std::vector<std::string> after;
  };
  const std::vector<View> views = {
      {{"wait 1000", "move 520 125"}, "gallery-main.png", {}},
      {{"click 398 264"}, "gallery-msgbox-stop.png", {"key Enter"}},
      {{"click 550 264"}, "gallery-msgbox-yesno.png", {"key Right", "key Enter"}},
      {{"click 398 298"}, "gallery-msgbox-information.png", {"key Enter"}},
      {{"click 550 298"}, "gallery-borderless.png", {"key Esc"}},
      {{"click 398 332", "key Alt+L", "key Right"}, "gallery-dialog.png", {"key Esc"}},
      {{"click 550 332"}, "gallery-help.png", {"key Esc"}},
  };
  int status = 0;
  for (const View& v : views) {
    for (const std::string& c : v.before) h.Do(c);
    const std::string path = (std::filesystem::path(dir) / v.file).string();
    const std::vector<std::string> out = h.Do("shot " + path);
    if (out.empty() || out.back() != "ok") {
      std::fprintf(stderr, "zbx-gallery: %s\n", out.empty() ? "no answer" : out.back().c_str());
      status = 1;
    }
    for (const std::string& c : v.after) h.Do(c);
  }
  return status;
}

}  // namespace zbx
