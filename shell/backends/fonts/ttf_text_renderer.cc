#include "shell/backends/fonts/ttf_text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define ZBX_MAP_FONTS 1
#else
#define ZBX_MAP_FONTS 0
#endif

#include "shell/backends/fonts/font_face_table.h"
#include "shell/backends/fonts/font_file.h"
#include "shell/text/utf8.h"

namespace zbx {

// One face per font file, set to the size and style each text asks for. A face of a Japanese
// font carries large tables and hinting data; one face per size and style had the play screen
// holding two dozen of them, and opening them was a good part of start-up.
struct TtfTextRenderer::OpenFont {
  TTF_Font* font = nullptr;
  int px = 0;
  int style = 0;
  // The file mapped into memory: FreeType reads a glyph's outline in many small pieces, which
  // through a file handle cost a seek and a read each.
  void* map = nullptr;
  size_t map_size = 0;

  ~OpenFont() {
    if (font != nullptr) TTF_CloseFont(font);
#if ZBX_MAP_FONTS
    if (map != nullptr) munmap(map, map_size);
#endif
  }

  void Open(const std::string& file, int new_px) {
#if ZBX_MAP_FONTS
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size <= INT32_MAX) {
      void* m = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (m != MAP_FAILED) {
        map = m;
        map_size = static_cast<size_t>(st.st_size);
      }
    }
    if (fd >= 0) close(fd);
    if (map != nullptr) {
      font = TTF_OpenFontRW(SDL_RWFromConstMem(map, static_cast<int>(map_size)), 1, new_px);
    }
#endif
    if (font == nullptr) font = TTF_OpenFont(file.c_str(), new_px);
    if (font == nullptr) return;
    px = new_px;
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(font, 0);
    ReleasePages();
  }
  // Hands the mapped pages back (they stay in the page cache, so the next read is a cheap
  // fault): every page FreeType touched, with its neighbours, would otherwise count in the
  // resident set for good — over 2 MiB per Japanese font file on the play screen.
  void ReleasePages() {
#if ZBX_MAP_FONTS
    if (map != nullptr) madvise(map, map_size, MADV_DONTNEED);
#endif
  }
  // Sets the face to px and style; SDL_ttf keeps the face and its tables, dropping only its
  // cache of glyphs.
  void Use(int new_px, int new_style) {
    if (font == nullptr) return;
    if (new_px != px && TTF_SetFontSize(font, new_px) == 0) px = new_px;
    if (new_style != style) {
      TTF_SetFontStyle(font, new_style);
      style = new_style;
    }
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

TtfTextRenderer::TtfTextRenderer(std::filesystem::path font_cache) {
  if (!font_cache.empty()) file_cache_ = std::make_unique<FontFileCache>(std::move(font_cache));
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
  auto file = files_.find(family);
  if (file == files_.end()) {
    file = files_
               .emplace(family, file_cache_ ? file_cache_->Find(family, FindFontFile)
                                            : FindFontFile(family))
               .first;
  }
  auto it = fonts_.find(file->second);
  if (it == fonts_.end()) {
    auto open = std::make_unique<OpenFont>();
    if (!file->second.empty()) open->Open(file->second, px);
    it = fonts_.emplace(file->second, std::move(open)).first;
  }
  it->second->Use(px, style);
  return it->second.get();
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
  primary->ReleasePages();
  if (fallback != nullptr) fallback->ReleasePages();
  return mask;
}

}  // namespace zbx
