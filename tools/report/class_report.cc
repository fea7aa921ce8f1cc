#include "tools/report/class_report.h"

#include <algorithm>
#include <set>

namespace zbx {
namespace {

// Orders kanji by their place in the grid.
class GridOrder {
 public:
  explicit GridOrder(const std::vector<ReportKanji>& kanji) {
    for (size_t i = 0; i < kanji.size(); ++i) place_.emplace(kanji[i].kanji, i);
  }
  size_t operator()(const std::string& kanji) const {
    auto it = place_.find(kanji);
    return it == place_.end() ? place_.size() : it->second;
  }

 private:
  std::map<std::string, size_t> place_;
};

std::vector<ReportKanji> GridKanji(const std::vector<ReportKanji>& standard,
                                   const std::vector<ReportKanji>& installed,
                                   const std::vector<AnswerRecord>& shots) {
  std::map<std::string, const ReportKanji*> seen_text;
  for (const ReportKanji& k : installed) seen_text.emplace(k.kanji, &k);
  std::vector<ReportKanji> grid;
  std::set<std::string> placed;
  auto place = [&](const ReportKanji& k, int level) {
    if (k.kanji.empty() || !placed.insert(k.kanji).second) return;
    auto text = seen_text.find(k.kanji);
    ReportKanji cell = text != seen_text.end() ? *text->second : k;
    cell.level = level;
    grid.push_back(std::move(cell));
  };
  for (const ReportKanji& k : standard) place(k, k.level);
  // Kanji of other lists: only those a pupil was asked.
  for (const AnswerRecord& shot : shots) {
    if (placed.count(shot.asked)) continue;
    ReportKanji bare;
    bare.kanji = shot.asked;
    place(bare, -1);
  }
  return grid;
}

void Count(const AnswerRecord& shot, PupilReport* pupil) {
  KanjiResult& r = pupil->by_kanji[shot.asked];
  ++pupil->shots;
  if (shot.attempt == 1) {
    ++r.asked;
    ++pupil->asked;
    if (shot.hit) {
      ++r.first_try;
      ++pupil->first_try;
    }
  }
  if (!shot.hit) {
    ++r.misses;
    ++pupil->misses;
    if (!shot.shot.empty() && shot.shot != shot.asked) ++r.shot_instead[shot.shot];
  }
}

void Rank(const GridOrder& order, PupilReport* pupil) {
  for (const auto& [kanji, r] : pupil->by_kanji) {
    if (r.misses > 0) pupil->most_missed.push_back(kanji);
    for (const auto& [shot, count] : r.shot_instead)
      pupil->confused.push_back({kanji, shot, count});
  }
  std::sort(pupil->most_missed.begin(), pupil->most_missed.end(),
            [&](const std::string& a, const std::string& b) {
              const int ma = pupil->by_kanji.at(a).misses, mb = pupil->by_kanji.at(b).misses;
              return ma != mb ? ma > mb : order(a) < order(b);
            });
  std::sort(pupil->confused.begin(), pupil->confused.end(),
            [&](const ConfusedPair& a, const ConfusedPair& b) {
              if (a.count != b.count) return a.count > b.count;
              if (order(a.asked) != order(b.asked)) return order(a.asked) < order(b.asked);
              return order(a.shot) < order(b.shot);
            });
}

}  // namespace

CellState StateOf(const KanjiResult& result) {
  if (result.misses > 0) return CellState::kMissed;
  if (result.asked > 0) return CellState::kFirstTry;
  return CellState::kNotAsked;
}

const KanjiResult* PupilReport::Find(const std::string& kanji) const {
  auto it = by_kanji.find(kanji);
  return it == by_kanji.end() ? nullptr : &it->second;
}

const ReportKanji* ClassReport::Find(const std::string& kanji) const {
  for (const ReportKanji& k : this->kanji)
    if (k.kanji == kanji) return &k;
  return nullptr;
}

ClassReport BuildClassReport(int grade, const std::vector<Pupil>& pupils,
                             const std::vector<ReportKanji>& standard,
                             const std::vector<ReportKanji>& installed,
                             const std::vector<AnswerRecord>& shots) {
  ClassReport report;
  report.grade = grade;
  std::map<std::string, size_t> index;
  for (const Pupil& p : pupils) {
    if (!index.emplace(p.name, report.pupils.size()).second) continue;
    PupilReport& r = report.pupils.emplace_back();
    r.name = p.name;
    r.levels_cleared = p.levels_cleared;
  }
  std::vector<AnswerRecord> counted;
  for (const AnswerRecord& shot : shots) {
    auto it = index.find(shot.player);
    if (shot.grade != grade || it == index.end() || shot.asked.empty()) continue;
    Count(shot, &report.pupils[it->second]);
    counted.push_back(shot);
    if (report.first_time == 0 || shot.time < report.first_time) report.first_time = shot.time;
    report.last_time = std::max(report.last_time, shot.time);
  }
  report.kanji = GridKanji(standard, installed, counted);
  const GridOrder order(report.kanji);
  for (PupilReport& p : report.pupils) Rank(order, &p);
  return report;
}

}  // namespace zbx
