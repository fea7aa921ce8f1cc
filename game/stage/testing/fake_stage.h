#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "game/stage/overlay_field.h"
#include "game/stage/question_set.h"
#include "game/stage/stage_records.h"
#include "game/stage/stage_view.h"
#include "shell/random/random_source.h"

namespace zbx::testing {

// An in-memory overlay control: the values last set, the background map, loads and refreshes.
class FakeField final : public OverlayField {
 public:
  int32_t Get(ObjMember m, int obj) override { return objs[obj][static_cast<int>(m)]; }
  void Set(ObjMember m, int obj, int32_t v) override { objs[obj][static_cast<int>(m)] = v; }
  void LoadPalette(const std::string& path) override { loads.push_back("palette " + path); }
  void LoadBGBitmap(const std::string& path) override { loads.push_back("bg " + path); }
  void LoadOBJBitmap(const std::string& path, int slot) override {
    loads.push_back("obj " + std::to_string(slot) + " " + path);
  }
  void SetBGDepth(int depth) override { bg_depth = depth; }
  void SetDefBGChip(int chip) override {}
  void SetLoopX(int layer, bool on) override { loop_x = on; }
  void SetLoopY(int layer, bool on) override { loop_y = on; }
  void SetXBGSize(int layer, int size) override { x_bg_size = size; }
  void SetYBGSize(int layer, int size) override { y_bg_size = size; }
  void SetBG(int layer, int x, int y, int chip) override { bg[y][x] = chip; }
  int32_t XScrollPos(int layer) override { return scroll; }
  void SetXScrollPos(int layer, int32_t value) override { scroll = value; }
  void Refresh() override { ++refreshes; }
  int Width() const override { return width; }
  int Height() const override { return height; }
  void Place(int l, int t, int w, int h) override {
    width = w;
    height = h;
  }
  void SetVisible(bool on) override { visible = on; }

  // The background block the map shows (its top-left chip's row / 4).
  int Block() const { return bg[0][0] / 32; }
  int32_t At(int obj, ObjMember m) const { return objs[obj][static_cast<int>(m)]; }

  std::array<std::array<int32_t, 8>, 128> objs{};
  std::array<std::array<int, 8>, 8> bg{};
  std::vector<std::string> loads;
  int bg_depth = 1, x_bg_size = 32, y_bg_size = 32;
  bool loop_x = false, loop_y = false, visible = false;
  int32_t scroll = 0;
  int refreshes = 0;
  int width = 0, height = 0;
};

class FakeArchive final : public ArchiveFiles {
 public:
  std::string FileName(const std::string& id) override { return "/tmp/QJA-" + id; }
};

// Records what the game shows, one line per call.
class FakeView final : public StageView {
 public:
  explicit FakeView(FakeField* field = nullptr) : field_(field) {}

  void DrawStaticPanels() override { Log("panels"); }
  void DrawLevelNumber() override { Log("level-number"); }
  void DrawScorePanel(int v) override { Log("score-panel " + std::to_string(v)); }
  void ClearQuestionPanel(bool with_bar) override {
    Log(with_bar ? "clear-question bar" : "clear-question");
  }
  void ShowQuestion(const QuestionEntry& e) override { Log("question " + e.Kanji); }
  void FillEnergyBar(int x1, int x2, Color c) override {
    Log("bar " + std::to_string(x1) + "-" + std::to_string(x2) +
        (c == RGB(0, 255, 0) ? " green" : " red"));
  }
  void DrawButtonFace(ButtonLook look, int i) override {
    static const char* kNames[] = {"normal", "pressed", "lit"};
    Log("face " + std::string(kNames[static_cast<int>(look)]) + " " + std::to_string(i));
  }
  void RepaintScreen() override { Log("repaint"); }
  void SetTimer1(int ms) override {
    timer1 = ms;
    Log("timer1 " + std::to_string(ms));
  }
  void SetTimer2(int ms) override {
    timer2 = ms;
    Log("timer2 " + std::to_string(ms));
  }
  void SetButtonsEnabled(bool on) override { buttons = on; }
  void MovePointerToCorner() override { Log("pointer corner"); }
  void PlaySound(int id, SoundMode mode) override {
    static const char* kModes[] = {"async", "wait", "wait-if-idle"};
    Log("sound " + std::to_string(id) + " " + kModes[static_cast<int>(mode)]);
  }
  void MessageBox(std::string_view text, MsgBoxIcon icon, std::string_view title) override {
    std::string line = "msgbox " + std::string(IconName(icon)) + " \"" + std::string(title) +
                       "\" \"" + std::string(text) + "\"";
    if (field_ != nullptr) line += " block=" + std::to_string(field_->Block());
    Log(line);
    boxes.push_back(std::string(title) + "|" + std::string(text));
  }
  void MessageBoxWithLarge(std::string_view text, MsgBoxIcon icon, std::string_view title,
                           const std::vector<std::string>& large) override {
    MessageBox(text, icon, title);
    std::string pieces;
    for (const std::string& piece : large) pieces += (pieces.empty() ? "" : " ") + piece;
    Log("large " + pieces);
  }
  void PrepareNamePlate(const std::string& name) override { Log("nameplate " + name); }
  void ShowNamePlate() override { Log("nameplate shown"); }
  void PresentOkButton() override { Log("ok button"); }
  void OpenSpeedSettings() override { Log("speed settings"); }
  void SendHelpKey() override { Log("help"); }
  void GoToPlayerSelect() override { Log("player select"); }
  void EndProgram() override { Log("end"); }
  void BackToOpening() override { Log("opening"); }

  void Log(std::string line) { log.push_back(std::move(line)); }
  bool Saw(const std::string& line) const {
    for (const auto& l : log)
      if (l == line) return true;
    return false;
  }

  std::vector<std::string> log;
  std::vector<std::string> boxes;
  int timer1 = 0, timer2 = 0;
  bool buttons = true;

 private:
  FakeField* field_;
};

// The grade's records in memory, with what was stored.
class FakeRecords final : public StageRecords {
 public:
  int Grade() const override { return grade; }
  int LevelNum() const override { return level_num; }
  int CurrentLevel() const override { return level; }
  void SetCurrentLevel(int l) override { level = l; }
  int32_t KanjiInterval() const override { return kanji_interval; }
  int32_t LastKanjiInterval() const override { return last_kanji_interval; }
  std::string PlayerName() const override { return name; }
  int PlayerBest(int l) const override { return best[l]; }
  void SetPlayerBest(int l, int score) override {
    best[l] = score;
    stored.push_back("record file");
  }
  int32_t PlayerLevel() const override { return player_level; }
  void SetPlayerLevel(int32_t levels) override {
    player_level = levels;
    stored.push_back("Level0=" + std::to_string(levels));
  }
  int32_t HiScore(int l) const override { return hi[l]; }
  std::string ChampName(int l) const override { return champ[l]; }
  HiScoreResult OfferHiScore(int l, int32_t score, const std::string& who) override {
    if (score < hi[l]) return HiScoreResult::kBelow;
    if (score == hi[l]) return HiScoreResult::kTied;
    hi[l] = score;
    champ[l] = who;
    stored.push_back("HiScore" + std::to_string(l) + "=" + std::to_string(score) + " Champ" +
                     std::to_string(l) + "=" + who);
    return HiScoreResult::kNewChampion;
  }
  void RecordShot(int l, const std::string& asked, const std::string& shot, int attempt,
                  bool hit) override {
    kept_shots.push_back("L" + std::to_string(l) + " " + asked + "/" + (shot.empty() ? "-" : shot) +
                         " #" + std::to_string(attempt) + (hit ? " hit" : " miss"));
  }
  void FlushShots() override {
    for (std::string& shot : kept_shots) shots.push_back(std::move(shot));
    kept_shots.clear();
  }

  int grade = 3, level_num = 4, level = 0;
  int32_t kanji_interval = 2000, last_kanji_interval = 600;
  std::string name = "たろう";
  std::array<int, 20> best{};
  int32_t player_level = 0;
  std::array<int32_t, 20> hi{};
  std::array<std::string, 20> champ{};
  std::vector<std::string> stored;
  std::vector<std::string> kept_shots;  // recorded, not yet flushed
  std::vector<std::string> shots;       // flushed
};

// Uniform numbers the test chooses: always `value`.
class FixedRandom final : public RandomSource {
 public:
  double NextUniform() override { return value; }
  void SeedFromClock() override { ++seeds; }
  double value = 0.0;
  int seeds = 0;
};

// A question set of level_num + 1 levels whose kanji are named "L<level>K<i>".
QuestionSet MakeQuestionSet(int level_num);

}  // namespace zbx::testing
