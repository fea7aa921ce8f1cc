// zbx-questions: proposes, checks and builds the question sets of the grades.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "shell/backends/fonts/font_file.h"
#include "shell/backends/png/png_file.h"
#include "tools/common/bmp8_file.h"
#include "tools/common/glyph_renderer.h"
#include "tools/questions/kana_text.h"
#include "tools/questions/kanji_dictionary.h"
#include "tools/questions/kanji_sheet.h"
#include "tools/questions/question_check.h"
#include "tools/questions/question_file.h"
#include "tools/questions/question_source.h"
#include "tools/questions/review_page.h"
#include "tools/questions/school_readings.h"
#include "tools/questions/standin_assets.h"
#include "tools/questions/word_proposer.h"

namespace zbx {
namespace {

constexpr char kUsage[] =
    "usage:\n"
    "  zbx-questions propose N [--source gradeN.tsv] [--per-reading K]\n"
    "  zbx-questions check N gradeN.tsv\n"
    "  zbx-questions build N gradeN.tsv --palette SPACEX.BMP --effects KanjiEffects.BMP --out DIR\n"
    "  zbx-questions review N gradeN.tsv --sheet KNPIC.DAT --md gradeN.md --png gradeN.png\n"
    "      [--first-level A --last-level B]\n"
    "  zbx-questions standin --out DIR\n"
    "  zbx-questions preview PICTURE.BMP OUT.png [--crop x,y,w,h] [--scale K] [--field RRGGBB]\n"
    "options: --kanjidic PATH --edict PATH (EUC-JP, default /usr/share/edict/...), --font PATH,\n"
    "  --readings PATH (the school table; default school-readings.tsv beside the source)\n";

struct Args {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  std::string Get(const std::string& key, const std::string& fallback = "") const {
    auto it = options.find(key);
    return it == options.end() ? fallback : it->second;
  }
};

bool ParseArgs(int argc, char** argv, Args* args) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("--", 0) == 0) {
      if (i + 1 >= argc) return false;
      args->options[a.substr(2)] = argv[++i];
    } else {
      args->positional.push_back(a);
    }
  }
  return !args->positional.empty();
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "zbx-questions: %s\n", message.c_str());
  return 1;
}

bool LoadSource(const std::string& path, QuestionSource* source) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(path, &bytes)) return false;
  *source = ParseQuestionSource(std::string(bytes.begin(), bytes.end()));
  return true;
}

bool LoadDictionary(const Args& args, KanjiDictionary* dictionary) {
  return KanjiDictionary::Load(args.Get("kanjidic", "/usr/share/edict/kanjidic"), dictionary);
}

// The school table of readings by stage, kept beside the grade sources.
bool LoadSchoolReadings(const Args& args, const std::string& source_path, SchoolReadings* table,
                        std::string* error) {
  std::string path = args.Get("readings");
  if (path.empty())
    path = (std::filesystem::path(source_path).parent_path() / "school-readings.tsv").string();
  if (SchoolReadings::Load(path, table)) return true;
  *error = "cannot read the school table of readings " + path;
  return false;
}

// Prints each fault as "FILE: line N (KANJI): ..."; true when there is none.
bool Report(const std::string& path, const std::vector<std::string>& errors) {
  for (const auto& e : errors) std::fprintf(stderr, "%s: %s\n", path.c_str(), e.c_str());
  return errors.empty();
}

std::unique_ptr<GlyphRenderer> OpenFont(const Args& args, std::string* error) {
  std::string path = args.Get("font");
  if (path.empty()) path = FindFontFile("IPAGothic");
  if (path.empty()) {
    *error = "no IPAGothic font found through fontconfig";
    return nullptr;
  }
  return GlyphRenderer::Open(path, error);
}

int Propose(int grade, const Args& args) {
  KanjiDictionary dictionary;
  if (!LoadDictionary(args, &dictionary)) return Fail("cannot read the kanji dictionary");
  std::u32string order;
  if (!args.Get("source").empty()) {
    QuestionSource source;
    if (!LoadSource(args.Get("source"), &source)) return Fail("cannot read " + args.Get("source"));
    for (const auto& row : source.rows)
      if (!row.review) order += row.kanji;
  } else {
    for (char32_t k : dictionary.KanjiOfGrade(grade)) order.push_back(k);
  }
  std::string edict;
  if (!ReadEucJpFile(args.Get("edict", "/usr/share/edict/edict"), &edict))
    return Fail("cannot read the word dictionary");
  const auto words = CollectWords(edict, order, dictionary, 4);
  const size_t per = static_cast<size_t>(std::stoi(args.Get("per-reading", "6")));
  std::fputs(ProposeForGrade(grade, order, dictionary, words, per).c_str(), stdout);
  return 0;
}

int Check(int grade, const Args& args) {
  if (args.positional.size() < 3) return Fail(kUsage);
  KanjiDictionary dictionary;
  if (!LoadDictionary(args, &dictionary)) return Fail("cannot read the kanji dictionary");
  QuestionSource source;
  if (!LoadSource(args.positional[2], &source)) return Fail("cannot read " + args.positional[2]);
  SchoolReadings table;
  std::string error;
  if (!LoadSchoolReadings(args, args.positional[2], &table, &error)) return Fail(error);
  if (!Report(args.positional[2], CheckQuestionSource(source, grade, dictionary, table))) return 1;
  std::printf("%s: %zu rows, all checks pass\n", args.positional[2].c_str(), source.rows.size());
  return 0;
}

// Rows grouped by level, refusing what cannot be written (marks, level sizes) and what breaks
// the reading rules (each fault printed).
bool LoadLevels(const Args& args, const std::string& path,
                std::vector<std::vector<QuestionRow>>* levels, std::string* error) {
  QuestionSource source;
  if (!LoadSource(path, &source)) {
    *error = "cannot read " + path;
    return false;
  }
  if (!source.errors.empty()) {
    *error = source.errors.front();
    return false;
  }
  SchoolReadings table;
  if (!LoadSchoolReadings(args, path, &table, error)) return false;
  if (!Report(path, CheckReadingRules(source, table))) {
    *error = path + " breaks the reading rules";
    return false;
  }
  if (!GroupByLevel(source.rows, levels, error)) return false;
  if (levels->size() < static_cast<size_t>(kMinLevels) ||
      levels->size() > static_cast<size_t>(kMaxLevels)) {
    *error = "5 to 20 levels needed";
    return false;
  }
  for (const auto& level : *levels) {
    if (level.size() != static_cast<size_t>(kKanjiPerLevel)) {
      *error = "level of line " + std::to_string(level.front().line) + " has not ten rows";
      return false;
    }
    for (const auto& row : level) {
      const auto sm = MakeSentenceAndMask(row.marked_sentence);
      if (!sm.error.empty() || row.kanji.size() != 1) {
        *error =
            "line " + std::to_string(row.line) + ": " + (sm.error.empty() ? "kanji" : sm.error);
        return false;
      }
    }
  }
  return true;
}

bool LoadBmp(const std::string& path, Indexed8Image* image) {
  std::vector<uint8_t> bytes;
  return ReadFileBytes(path, &bytes) && DecodeBmp8(bytes, image);
}

int Build(int grade, const Args& args) {
  if (args.positional.size() < 3 || args.Get("out").empty()) return Fail(kUsage);
  std::string error;
  std::vector<std::vector<QuestionRow>> levels;
  if (!LoadLevels(args, args.positional[2], &levels, &error)) return Fail(error);
  Indexed8Image palette_source, effects;
  if (!LoadBmp(args.Get("palette"), &palette_source))
    return Fail("cannot read the palette picture");
  if (!LoadBmp(args.Get("effects"), &effects)) return Fail("cannot read the effect band");

  std::vector<QuestionEntry> entries;
  std::vector<std::vector<char32_t>> sheet_levels;
  for (const auto& level : levels) {
    sheet_levels.emplace_back();
    for (const auto& row : level) {
      entries.push_back(MakeEntry(row));
      sheet_levels.back().push_back(row.kanji[0]);
    }
  }
  std::string dat;
  if (!EncodeQuestionFile(entries, &dat, &error)) return Fail(error);
  auto font = OpenFont(args, &error);
  if (!font) return Fail(error);
  Indexed8Image sheet;
  if (!BuildKanjiSheet(grade, sheet_levels, palette_source.palette, effects, *font, &sheet, &error))
    return Fail(error);

  const std::filesystem::path out = args.Get("out");
  std::filesystem::create_directories(out);
  const std::string n = std::to_string(grade);
  if (!WriteFileBytes((out / ("K" + n + "Q.DAT")).string(),
                      std::vector<uint8_t>(dat.begin(), dat.end())) ||
      !WriteFileBytes((out / ("K" + n + "PIC.DAT")).string(), EncodeBmp8(sheet)))
    return Fail("cannot write into " + out.string());
  return 0;
}

int Review(int grade, const Args& args) {
  if (args.positional.size() < 3) return Fail(kUsage);
  std::string error;
  std::vector<std::vector<QuestionRow>> levels;
  if (!LoadLevels(args, args.positional[2], &levels, &error)) return Fail(error);
  Indexed8Image sheet;
  if (!LoadBmp(args.Get("sheet"), &sheet)) return Fail("cannot read the kanji sheet");
  auto font = OpenFont(args, &error);
  if (!font) return Fail(error);
  // A part of the page (levels counted from 1) for a closer look.
  const size_t first = static_cast<size_t>(std::stoi(args.Get("first-level", "1")));
  const size_t last =
      std::min(levels.size(), static_cast<size_t>(std::stoi(args.Get("last-level", "20"))));
  if (first < 1 || first > last) return Fail("bad level range");
  const std::filesystem::path png = args.Get("png");
  SchoolReadings table;
  if (!LoadSchoolReadings(args, args.positional[2], &table, &error)) return Fail(error);
  const std::string md = MakeReviewMarkdown(grade, levels, table, png.filename().string());
  if (!WriteFileBytes(args.Get("md"), std::vector<uint8_t>(md.begin(), md.end())))
    return Fail("cannot write " + args.Get("md"));
  if (first != 1 || last != levels.size()) {
    // Keep the level indices right for the sheet: blank the levels left out.
    for (size_t l = 0; l < levels.size(); ++l)
      if (l + 1 < first || l + 1 > last) levels[l].clear();
  }
  if (!WriteReviewPng(grade, levels, sheet, *font, png.string(), &error)) return Fail(error);
  return 0;
}

// A part of an 8-bit picture, enlarged, as PNG: to look at the kanji sheet closely.
int Preview(const Args& args) {
  if (args.positional.size() < 3) return Fail(kUsage);
  Indexed8Image image;
  if (!LoadBmp(args.positional[1], &image)) return Fail("cannot read " + args.positional[1]);
  int x = 0, y = 0, w = image.width, h = image.height;
  if (!args.Get("crop").empty() &&
      std::sscanf(args.Get("crop").c_str(), "%d,%d,%d,%d", &x, &y, &w, &h) != 4)
    return Fail("--crop x,y,w,h");
  x = std::clamp(x, 0, image.width - 1);
  y = std::clamp(y, 0, image.height - 1);
  w = std::clamp(w, 1, image.width - x);
  h = std::clamp(h, 1, image.height - y);
  const int k = std::clamp(std::stoi(args.Get("scale", "3")), 1, 8);
  const uint32_t field =
      static_cast<uint32_t>(std::stoul(args.Get("field", "0x000020"), nullptr, 16));
  std::vector<uint32_t> px(static_cast<size_t>(w * k) * h * k);
  for (int py = 0; py < h * k; ++py)
    for (int pxx = 0; pxx < w * k; ++pxx) {
      const uint8_t idx = image.At(x + pxx / k, y + py / k);
      px[static_cast<size_t>(py) * w * k + pxx] = idx == 0 ? field : image.palette[idx];
    }
  std::string error;
  if (!WritePngFile(args.positional[2], w * k, h * k, px.data(), w * k, &error)) return Fail(error);
  return 0;
}

int StandIn(const Args& args) {
  const std::filesystem::path out = args.Get("out");
  if (out.empty()) return Fail(kUsage);
  std::filesystem::create_directories(out);
  if (!WriteFileBytes((out / "SPACEX.BMP").string(), EncodeBmp8(MakeStandInPalettePicture())) ||
      !WriteFileBytes((out / "KanjiEffects.BMP").string(), EncodeBmp8(MakeStandInEffects())))
    return Fail("cannot write into " + out.string());
  return 0;
}

int Run(int argc, char** argv) {
  Args args;
  if (!ParseArgs(argc, argv, &args)) return Fail(kUsage);
  const std::string& command = args.positional[0];
  if (command == "standin") return StandIn(args);
  if (command == "preview") return Preview(args);
  int grade = 0;
  if (args.positional.size() >= 2) grade = std::atoi(args.positional[1].c_str());
  if (grade < 1 || grade > 6) return Fail(kUsage);
  if (command == "propose") return Propose(grade, args);
  if (command == "check") return Check(grade, args);
  if (command == "build") return Build(grade, args);
  if (command == "review") return Review(grade, args);
  return Fail(kUsage);
}

}  // namespace
}  // namespace zbx

int main(int argc, char** argv) { return zbx::Run(argc, argv); }
