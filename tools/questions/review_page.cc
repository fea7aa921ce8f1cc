#include "tools/questions/review_page.h"

#include <algorithm>

#include "shell/backends/png/png_file.h"
#include "shell/text/shift_jis.h"
#include "tools/questions/kana_text.h"
#include "tools/questions/kanji_sheet.h"
#include "tools/questions/question_check.h"

namespace zbx {

namespace {

constexpr int kTextPx = 16;
constexpr int kCellPx = kTextPx / 2;
constexpr int kRowPx = 56;
constexpr int kHeaderPx = 28;
constexpr int kReadingX = 48;
constexpr int kSentenceX = kReadingX + kMaxTextCells * kCellPx + 16;
constexpr int kPageWidth = kSentenceX + kMaxTextCells * kCellPx + 8;
constexpr uint32_t kField = 0x000020;
constexpr uint32_t kPaper = 0xFFFFFF;

struct Canvas {
  int width, height;
  std::vector<uint32_t> px;
  void Fill(int x0, int y0, int w, int h, uint32_t c) {
    for (int y = std::max(0, y0); y < std::min(height, y0 + h); ++y)
      for (int x = std::max(0, x0); x < std::min(width, x0 + w); ++x) px[y * width + x] = c;
  }
  void Blend(int x, int y, uint32_t c, uint8_t a) {
    if (x < 0 || y < 0 || x >= width || y >= height || a == 0) return;
    uint32_t& d = px[y * width + x];
    auto mix = [&](int shift) {
      const int s = (c >> shift) & 0xFF, t = (d >> shift) & 0xFF;
      return static_cast<uint32_t>((s * a + t * (255 - a)) / 255) << shift;
    };
    d = mix(16) | mix(8) | mix(0);
  }
};

// Draws text on the fixed cell grid of the game's usage box; blanks of the mask draw nothing.
void DrawCells(Canvas* canvas, GlyphRenderer& font, const std::u32string& text, int x, int y,
               uint32_t colour) {
  const int baseline = y + font.Ascender(kTextPx);
  for (char32_t c : text) {
    const int cells = static_cast<int>(ShiftJisWidth(c).value_or(1));
    GlyphBitmap g;
    if (c != U'\u3000' && c != U' ' && font.Render(c, kTextPx, &g)) {
      for (int gy = 0; gy < g.height; ++gy)
        for (int gx = 0; gx < g.width; ++gx)
          canvas->Blend(x + g.left + gx, baseline - g.top + gy, colour,
                        g.coverage[static_cast<size_t>(gy) * g.width + gx]);
    }
    x += cells * kCellPx;
  }
}

std::u32string ToU32(const std::string& s) { return DecodeUtf8(s); }

// "ね(る) 3・レン 3": each shown reading with its stage in the school table ("?" if absent).
std::string StagedShown(const QuestionRow& row, const SchoolReadings& table) {
  std::string error, out;
  for (const auto& r : ParseReadings(row.reading, &error)) {
    const StagedReading* staged = table.Find(row.kanji[0], r.text);
    out += (out.empty() ? "" : "・") + EncodeUtf8(r.text) + " " +
           (staged ? std::string(1, staged->stage) : std::string("?"));
  }
  return out;
}

// The table's readings of the kanji that the row does not show, with their stages.
std::string NotShown(const QuestionRow& row, const SchoolReadings& table) {
  std::string error, out;
  const auto shown = ParseReadings(row.reading, &error);
  for (const auto& staged : table.ReadingsOf(row.kanji[0])) {
    const bool is_shown = std::any_of(shown.begin(), shown.end(), [&](const ShownReading& r) {
      return table.Find(row.kanji[0], r.text) == &staged;
    });
    if (!is_shown)
      out += (out.empty() ? "" : "・") + EncodeUtf8(staged.reading) + " " + staged.stage;
  }
  return out;
}

}  // namespace

std::string MakeReviewMarkdown(int grade, const std::vector<std::vector<QuestionRow>>& levels,
                               const SchoolReadings& table, const std::string& png_name) {
  std::string md = "# Grade " + std::to_string(grade) + " question set\n\n";
  md += "Made by `zbx-questions review` from `data/questions/grade" + std::to_string(grade) +
        ".tsv`. The picture [" + png_name + "](" + png_name +
        ") shows each kanji as it flies on the field and the usage line with the mask in red.\n"
        "Here the asked kana are in bold; the mask column is what the game prints in red.\n"
        "Each shown reading carries its stage in the school table of readings "
        "(`data/questions/school-readings.tsv`): 1 to 6 for the elementary grade that teaches "
        "it; *not shown* lists the kanji's other readings, M for middle and H for high school.\n";
  for (size_t l = 0; l < levels.size(); ++l) {
    md += "\n## Level " + std::to_string(l + 1) + "\n\n";
    md +=
        "| # | kanji | reading (stage) | not shown | usage line | mask | note |\n"
        "|---|---|---|---|---|---|---|\n";
    for (size_t i = 0; i < levels[l].size(); ++i) {
      const QuestionRow& row = levels[l][i];
      const SentenceAndMask sm = MakeSentenceAndMask(row.marked_sentence);
      std::u32string shown;
      for (char32_t c : row.marked_sentence) {
        if (c == U'[' || c == U']')
          shown += U"**";
        else
          shown.push_back(c);
      }
      std::u32string mask = sm.mask;
      std::replace(mask.begin(), mask.end(), U'\u3000', U'＿');
      std::string note = row.review ? "review" : "";
      for (const auto& u : row.uncovered)
        note += (note.empty() ? "" : "; ") + ("no example: " + EncodeUtf8(u));
      md += "| " + std::to_string(i) + " | " + EncodeUtf8(row.kanji) + " | " +
            StagedShown(row, table) + " | " + NotShown(row, table) + " | " + EncodeUtf8(shown) +
            " | `" + EncodeUtf8(mask) + "` | " + note + " |\n";
    }
  }
  md += "\nIn the mask column ＿ stands for each ideographic space (drawn as nothing).\n";
  return md;
}

bool WriteReviewPng(int grade, const std::vector<std::vector<QuestionRow>>& levels,
                    const Indexed8Image& sheet, GlyphRenderer& font, const std::string& path,
                    std::string* error) {
  int height = 8;
  for (const auto& level : levels)
    if (!level.empty()) height += kHeaderPx + kRowPx * static_cast<int>(level.size());
  Canvas canvas{kPageWidth, height,
                std::vector<uint32_t>(static_cast<size_t>(kPageWidth) * height, kPaper)};
  int y = 4;
  for (size_t l = 0; l < levels.size(); ++l) {
    if (levels[l].empty()) continue;
    DrawCells(&canvas, font,
              ToU32("Grade " + std::to_string(grade) + "  Level " + std::to_string(l + 1)), 8,
              y + 6, 0x000000);
    y += kHeaderPx;
    const int pic_h = PictureHeight(grade, static_cast<int>(l));
    for (size_t i = 0; i < levels[l].size(); ++i) {
      canvas.Fill(0, y, kReadingX - 4, kRowPx, kField);
      const int sx = kPictureStep * static_cast<int>(i), sy = 50 + 50 * static_cast<int>(l);
      for (int py = 0; py < std::min(pic_h, kRowPx - 2); ++py)
        for (int px = 0; px < kPictureWidth; ++px) {
          if (sx + px >= sheet.width || sy + py >= sheet.height) continue;
          const uint8_t idx = sheet.At(sx + px, sy + py);
          if (idx != 0) canvas.px[(y + 2 + py) * kPageWidth + 6 + px] = sheet.palette[idx];
        }
      const QuestionRow& row = levels[l][i];
      const SentenceAndMask sm = MakeSentenceAndMask(row.marked_sentence);
      DrawCells(&canvas, font, row.reading, kReadingX, y + 8, 0x000000);
      DrawCells(&canvas, font, sm.sentence, kSentenceX, y + 8, 0x0000FF);
      DrawCells(&canvas, font, sm.mask, kSentenceX, y + 8, 0xFF0000);
      std::u32string label = row.kanji;
      if (row.review) label += U" review";
      DrawCells(&canvas, font, label, kReadingX, y + 30, 0x808080);
      canvas.Fill(kReadingX, y + kRowPx - 1, kPageWidth - kReadingX, 1, 0xD0D0D0);
      y += kRowPx;
    }
  }
  return WritePngFile(path, canvas.width, canvas.height, canvas.px.data(), canvas.width, error);
}

}  // namespace zbx
