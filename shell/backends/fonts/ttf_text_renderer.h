#pragma once

#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "shell/backends/fonts/font_file_cache.h"
#include "shell/draw/text_renderer.h"

namespace zbx {

// Text through SDL2_ttf with fonts found by fontconfig (see font_face_table.h, font_file.h).
// Needs no video subsystem, so the headless backend uses it too. Bold and italic are
// synthesised when the family has no such face.
class TtfTextRenderer final : public TextRenderer {
 public:
  // font_cache: where to keep which file each family is in (FontFileCache); none by default,
  // so that tests ask fontconfig and write nothing.
  explicit TtfTextRenderer(std::filesystem::path font_cache = {});
  ~TtfTextRenderer() override;
  TtfTextRenderer(const TtfTextRenderer&) = delete;
  TtfTextRenderer& operator=(const TtfTextRenderer&) = delete;

  Size Measure(const FontDesc& font, std::string_view utf8) override;
  TextMask Render(const FontDesc& font, std::string_view utf8) override;

 private:
  struct OpenFont;
  OpenFont* Get(const std::string& family, int px, int style);
  TextMask RenderUncached(const FontDesc& font, std::string_view utf8);

  // By font file: one face each (see OpenFont).
  std::map<std::string, std::unique_ptr<OpenFont>> fonts_;
  std::unordered_map<std::string, std::string> files_;
  std::unique_ptr<FontFileCache> file_cache_;
  // Recently rendered lines: screens redraw the same captions on every repaint.
  std::unordered_map<std::string, TextMask> masks_;
  bool ttf_ok_ = false;
};

}  // namespace zbx
