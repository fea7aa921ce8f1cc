#include "tools/report/report_sources.h"

#include <fstream>
#include <sstream>

#include "tools/questions/question_file.h"

namespace zbx {
namespace {

constexpr std::string_view kApp = "ZBRX32";
constexpr int kSlots = 10;

int ReadCount(SettingsStore& store, const std::string& section, const std::string& key) {
  const std::string text = store.Read(kApp, section, key, "0");
  try {
    return std::max(0, std::stoi(text));
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

std::vector<Pupil> ReadPupils(SettingsStore& store, int grade) {
  const std::string section = "K" + std::to_string(grade) + "QXV";
  std::vector<Pupil> pupils;
  for (int i = 0; i < kSlots; ++i) {
    const std::string name = store.Read(kApp, section, "Player" + std::to_string(i), "NoName");
    if (name.empty() || name == "NoName") continue;
    pupils.push_back({name, ReadCount(store, section, "Level" + std::to_string(i))});
  }
  return pupils;
}

std::vector<ReportKanji> ReadQuestionKanji(const std::filesystem::path& dat) {
  std::ifstream in(dat, std::ios::binary);
  if (!in) return {};
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::vector<QuestionEntry> entries;
  std::string error;
  if (!DecodeQuestionFile(bytes.str(), &entries, &error)) return {};
  std::vector<ReportKanji> kanji;
  for (size_t i = 0; i < entries.size(); ++i) {
    const QuestionEntry& e = entries[i];
    kanji.push_back({e.kanji, e.reading, e.sentence, e.mask, static_cast<int>(i / 10)});
  }
  return kanji;
}

}  // namespace zbx
