#include "shell/backends/fonts/ttf_text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "shell/backends/fonts/font_face_table.h"
#include "shell/backends/fonts/font_file.h"
#include "shell/text/utf8.h"

namespace zbx {

struct TtfTextRenderer::OpenFont {
  TTF_Font* font = nullptr;
  ~OpenFont() {
    if (font != nullptr) TTF_CloseFont(font);
  }
};

namespace {

constexpr size_t kMaskCacheLimit = 1024;

// Splits UTF-8 text into code points with their byte ranges.
struct CodePoint {
  uint32_t value;
  size_t begin;
  size_t end;
};

std::vector<CodePoint> SplitCodePoints(std::string_view s) {
  std::vector<CodePoint> out;
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t len = Utf8SequenceLength(s[i]);
    if (i + len > s.size()) len = 1;
    uint32_t v = len == 1 ? c : c & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back({v, i, i + len});
    i += len;
  }
  return out;
}

std::string CacheKey(const FontDesc& f, std::string_view text) {
  std::string key = f.name;
  key += '\x1f';
  key += std::to_string(PointsToPixels(f.size));
  key += f.bold ? 'b' : '-';
  key += f.italic ? 'i' : '-';
  key += f.underline ? 'u' : '-';
  key += '\x1f';
  key += text;
  return key;
}

}  // namespace

TtfTextRenderer::TtfTextRenderer() {
  // TTF_Init counts its callers and TTF_Quit frees the font library only when the last one
  // leaves: every renderer takes its own count, or the first to go would pull the library from
  // under the others' open fonts.
  ttf_ok_ = TTF_Init() == 0;
}

TtfTextRenderer::~TtfTextRenderer() {
  fonts_.clear();
  if (ttf_ok_) TTF_Quit();
}

TtfTextRenderer::OpenFont* TtfTextRenderer::Get(const std::string& family, int px, int style) {
  if (!ttf_ok_) return nullptr;
  const auto key = std::make_tuple(family, px, style);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second.get();
  auto file = files_.find(family);
  if (file == files_.end()) file = files_.emplace(family, FindFontFile(family)).first;
  auto open = std::make_unique<OpenFont>();
  if (!file->second.empty()) open->font = TTF_OpenFont(file->second.c_str(), px);
  if (open->font != nullptr) {
    TTF_SetFontStyle(open->font, style);
    TTF_SetFontHinting(open->font, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(open->font, 0);
  }
  return fonts_.emplace(key, std::move(open)).first->second.get();
}

Size TtfTextRenderer::Measure(const FontDesc& font, std::string_view utf8) {
  const TextMask m = Render(font, utf8);
  return {m.width, m.cell()};
}

TextMask TtfTextRenderer::Render(const FontDesc& font, std::string_view utf8) {
  const std::string key = CacheKey(font, utf8);
  auto it = masks_.find(key);
  if (it != masks_.end()) return it->second;
  if (masks_.size() >= kMaskCacheLimit) masks_.clear();
  return masks_.emplace(key, RenderUncached(font, utf8)).first->second;
}

TextMask TtfTextRenderer::RenderUncached(const FontDesc& font, std::string_view utf8) {
  const FontFace face = LookUpFontFace(font.name);
  const int px = PointsToPixels(font.size);
  const int style = (font.bold ? TTF_STYLE_BOLD : 0) | (font.italic ? TTF_STYLE_ITALIC : 0) |
                    (font.underline ? TTF_STYLE_UNDERLINE : 0);
  OpenFont* primary = Get(face.family, px, style);
  OpenFont* fallback = face.fallback.empty() ? nullptr : Get(face.fallback, px, style);
  TextMask mask;
  if (primary == nullptr || primary->font == nullptr) return mask;

  // Runs of code points that one font draws.
  struct Run {
    TTF_Font* font;
    std::string text;
  };
  std::vector<Run> runs;
  for (const CodePoint& cp : SplitCodePoints(utf8)) {
    TTF_Font* f = primary->font;
    if (fallback != nullptr && fallback->font != nullptr && !TTF_GlyphIsProvided32(f, cp.value))
      f = fallback->font;
    if (runs.empty() || runs.back().font != f) runs.push_back({f, ""});
    runs.back().text.append(utf8.substr(cp.begin, cp.end - cp.begin));
  }
  int ascent = TTF_FontAscent(primary->font), descent = -TTF_FontDescent(primary->font);
  for (const Run& r : runs) {
    ascent = std::max(ascent, TTF_FontAscent(r.font));
    descent = std::max(descent, -TTF_FontDescent(r.font));
  }
  mask.cell_height = std::max(ascent + descent, TTF_FontHeight(primary->font));
  mask.height = mask.cell_height;
  std::vector<SDL_Surface*> pieces;
  for (const Run& r : runs) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(r.font, r.text.c_str(), SDL_Color{255, 255, 255, 255});
    SDL_Surface* conv =
        s != nullptr ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (s != nullptr) SDL_FreeSurface(s);
    pieces.push_back(conv);
    if (conv == nullptr) continue;
    mask.width += conv->w;
    // The rendered line may reach below the cell: keep those rows of ink.
    mask.height = std::max(mask.height, ascent - TTF_FontAscent(r.font) + conv->h);
  }
  mask.coverage.assign(static_cast<size_t>(mask.width) * mask.height, 0);
  int x0 = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    SDL_Surface* s = pieces[i];
    if (s == nullptr) continue;
    const int dy = ascent - TTF_FontAscent(runs[i].font);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
      const int ty = y + dy;
      if (ty < 0 || ty >= mask.height) continue;
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                          static_cast<size_t>(y) * s->pitch);
      for (int x = 0; x < s->w; ++x)
        mask.coverage[static_cast<size_t>(ty) * mask.width + x0 + x] =
            static_cast<uint8_t>(row[x] >> 24);
    }
    SDL_UnlockSurface(s);
    x0 += s->w;
    SDL_FreeSurface(s);
  }
  return mask;
}

}  // namespace zbx
