// The records of a grade under real conditions: two games changing them at once, and a game
// killed at every step of a change. Each game is a process of its own with the database store
// and the record files, as a pupil's machine has them; what a killed game left is judged after
// the next start of the real program.
//
// ZBX_RELIABILITY_ROUNDS (default 2) sets how many rounds the two-game test plays; the tests
// print their figures (games, changes, kills, losses) as lines "figure: ...".
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/game_context.h"
#include "game/game_application.h"
#include "game/players/grade_registry.h"
#include "game/players/player_record_file.h"
#include "game/players/player_records.h"
#include "game/players/player_registration.h"
#include "game/stage/game_state_records.h"
#include "shell/app/platform.h"
#include "shell/backends/headless/headless_backend.h"
#include "shell/files/atomic_rewrite.h"
#include "shell/random/uniform_random.h"
#include "shell/script/headless_harness.h"
#include "shell/settings/sqlite_settings_store.h"
#include "shell/sound/recording_audio_output.h"
#include "shell/testing/settings_lock_holder.h"
#include "shell/testing/temp_dir.h"

namespace zbx {
namespace {

namespace fs = std::filesystem;

constexpr int kGrade = 3;
constexpr int kLevelNum = 4;
const std::string kSection = "K3QXV";

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Scores(std::vector<int16_t> scores) {
  scores.resize(kLevelNum + 1);
  return FormatPlayerRecord(scores);
}

// A program folder with grade 3 set up and a settings folder, both in a temporary folder.
class Installation {
 public:
  Installation() {
    fs::create_directories(grade_dir());
    SqliteSettingsStore store(config_dir());
    store.Write("ZBRX32", "SYSTEM", "K3SET", "1");
    store.Write("ZBRX32", "SYSTEM", "LastUse", "3");
    store.Write("ZBRX32", kSection, "LevelNum", std::to_string(kLevelNum));
  }
  fs::path app_dir() const { return dir_.path() / "zbx"; }
  fs::path config_dir() const { return dir_.path() / "config"; }
  fs::path grade_dir() const { return app_dir() / kSection; }
  fs::path record(const std::string& name) const { return grade_dir() / (name + ".DK3"); }

  void Set(const std::string& key, const std::string& value) const {
    SqliteSettingsStore(config_dir()).Write("ZBRX32", kSection, key, value);
  }
  std::string Get(const std::string& key) const {
    return SqliteSettingsStore(config_dir()).Read("ZBRX32", kSection, key, "<absent>");
  }
  // Copies everything into `other` (a fresh starting point for each kill).
  void CopyTo(const Installation& other) const {
    fs::remove_all(other.dir_.path() / "zbx");
    fs::remove_all(other.dir_.path() / "config");
    fs::copy(dir_.path(), other.dir_.path(), fs::copy_options::recursive);
  }

  // The next start of the real program: start-up, the grade loaded, then the exit command.
  // Returns the settings store's complaint, if it had one.
  void NextStart() const {
    HeadlessHarness::Options options;
    options.platform.app_dir = app_dir().string();
    options.platform.config_dir = config_dir().string();
    HeadlessHarness h([] { return MakeGameApplication(); }, options);
    h.Do("quit");
  }
  std::vector<std::string> LeftoverFiles() const {
    std::vector<std::string> left;
    for (const fs::path& dir : {grade_dir(), config_dir()})
      for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (IsRewriteTempName(name) || name.rfind(".settings.db.new-", 0) == 0 ||
            name.rfind("settings.db.damaged", 0) == 0)
          left.push_back(name);
      }
    return left;
  }

 private:
  testing::TempDir dir_;
};

// A game in a process of its own: the database store, the record files and the shared state
// of the grade as the opening screen loads them, and the play screen's records.
class Game {
 public:
  explicit Game(const Installation& at, std::function<void()> step = {})
      : store_(at.config_dir()), step_(std::move(step)) {
    options_.app_dir = at.app_dir().string();
    options_.settings = step_ ? static_cast<SettingsStore*>(&stepped_) : &store_;
    platform_ = std::make_unique<Platform>(backend_, nullptr, options_);
    if (step_) platform_->files().set_rewrite_hook([this](RewriteStep) { step_(); });
    Load();
    context_ = std::make_unique<GameContext>(*platform_, platform_->settings(), platform_->files(),
                                             sound_, random_, state_);
    records_ = std::make_unique<GameStateRecords>(*context_);
  }

  GameState& state() { return state_; }
  SettingsStore& settings() { return platform_->settings(); }

  Registration Register(const std::string& name) {
    return RegisterNewPlayer(state_, platform_->files(), settings(), name);
  }

  // What the play screen does when a level is cleared with `score`.
  void ClearLevel(const std::string& player, int level, int score) {
    Load();
    const auto it = std::find(state_.PlayerNames.begin(), state_.PlayerNames.end(), player);
    ASSERT_NE(it, state_.PlayerNames.end()) << player;
    state_.CurrentPlayer = static_cast<int16_t>(it - state_.PlayerNames.begin());
    records_->SetCurrentLevel(level);
    if (score > records_->PlayerBest(level)) records_->SetPlayerBest(level, score);
    if (records_->OfferHiScore(level, score, records_->PlayerName()) ==
        StageRecords::HiScoreResult::kNewChampion)
      ++champions_told_;
    const int next = level + 1;
    records_->SetCurrentLevel(next);
    if (records_->PlayerLevel() < next) records_->SetPlayerLevel(next);
  }
  int champions_told() const { return champions_told_; }

 private:
  // Passes everything on to the database store and calls `step` around each write, each
  // transaction's beginning and its commit: the places where a kill can fall.
  class SteppedStore final : public SettingsStore {
   public:
    explicit SteppedStore(Game& game) : game_(game) {}
    std::string Read(std::string_view a, std::string_view s, std::string_view k,
                     std::string_view d) override {
      return game_.store_.Read(a, s, k, d);
    }
    void Write(std::string_view a, std::string_view s, std::string_view k,
               std::string_view v) override {
      game_.store_.Write(a, s, k, v);
      game_.step_();
    }

   protected:
    void BeginTransaction(SettingsTransactionKind kind) override {
      game_.step_();
      transaction_.emplace(game_.store_, kind);
      game_.step_();
    }
    void CommitTransaction() override {
      game_.step_();
      transaction_->Commit();
      transaction_.reset();
      game_.step_();
    }
    void RollbackTransaction() noexcept override { transaction_.reset(); }

   private:
    Game& game_;
    std::optional<SettingsTransaction> transaction_;
  };

  // The grade as the opening screen's LoadGradeSettings reads it.
  void Load() {
    GradeRegistry registry(store_, kSection);
    state_.AppDir = options_.app_dir + "/";
    state_.CurrentGrade = kGrade;
    state_.GradeSection = kSection;
    state_.LevelNum = registry.LevelNum();
    state_.RecPlayerNum = registry.RecPlayerNum();
    for (int l = 0; l <= state_.LevelNum; ++l) {
      state_.HiScores[l] = registry.HiScore(l);
      state_.ChampNames[l] = registry.Champ(l);
    }
    for (int i = 0; i < kMaxPlayers; ++i) {
      state_.PlayerScores[i] = {};
      state_.PlayerNames[i] = registry.PlayerName(i);
      state_.PlayerLevels[i] = registry.PlayerLevel(i);
    }
    LoadPlayerRecordFiles(state_, Files(options_.app_dir));
  }

  SqliteSettingsStore store_;
  std::function<void()> step_;
  SteppedStore stepped_{*this};
  PlatformOptions options_;
  HeadlessBackend backend_;
  std::unique_ptr<Platform> platform_;
  RecordingAudioOutput audio_{backend_.clock()};
  SoundPlayer sound_{audio_, backend_.clock()};
  UniformRandom random_{backend_.clock(), 1};
  GameState state_;
  std::unique_ptr<GameContext> context_;
  std::unique_ptr<GameStateRecords> records_;
  int champions_told_ = 0;
};

// Runs `body` in a child process; returns its wait status.
int InChild(const std::function<void()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    try {
      body();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "child: %s\n", e.what());
      _exit(3);
    }
    _exit(::testing::Test::HasFailure() ? 4 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

bool Killed(int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
bool Finished(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

// A barrier for the games of one round, so that their changes overlap.
class StartLine {
 public:
  StartLine() { (void)!::pipe(fds_); }
  ~StartLine() {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  void Wait() {
    char c;
    (void)!::read(fds_[0], &c, 1);
  }
  void Open(int games) {
    for (int i = 0; i < games; ++i) (void)!::write(fds_[1], "g", 1);
  }

 private:
  int fds_[2] = {-1, -1};
};

int Rounds() {
  const char* text = std::getenv("ZBX_RELIABILITY_ROUNDS");
  return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : 2;
}

// The score game `g` makes on `level` for `player` in pass `pass`: different for every game,
// player and pass, so that the best of each level has exactly one holder.
int ScoreOf(int g, int player, int pass, int level) {
  return 10 + ((pass * 7 + player * 3 + level * 5 + g) * 37) % 900 + g;
}

// Two games register five players each and then both play every level of every player; then
// every player, every best score with its champion, every opened level and every record file
// must be what the two games made together.
TEST(RecordsReliabilityTest, TwoGamesRegisteringAndFinishingLevelsLoseNothing) {
  const std::vector<std::string> names[2] = {{"あか", "あき", "あく", "あけ", "あこ"},
                                             {"いか", "いき", "いく", "いけ", "いこ"}};
  constexpr int kPasses = 3;
  int lost = 0, changes = 0;
  const int rounds = Rounds();
  for (int round = 0; round < rounds; ++round) {
    Installation at;
    StartLine registering, playing;
    pid_t games[2];
    for (int g = 0; g < 2; ++g) {
      games[g] = fork();
      if (games[g] == 0) {
        int status = 0;
        try {
          Game game(at);
          registering.Wait();
          for (const std::string& name : names[g])
            if (game.Register(name) != Registration::kRegistered) status = 5;
          playing.Wait();
          for (int pass = 0; pass < kPasses; ++pass)
            for (int p = 0; p < 10; ++p)
              for (int level = 0; level <= kLevelNum; ++level)
                game.ClearLevel(names[p / 5][p % 5], level, ScoreOf(g, p, pass, level));
        } catch (const std::exception& e) {
          std::fprintf(stderr, "game %d: %s\n", g, e.what());
          status = 3;
        }
        _exit(status);
      }
    }
    registering.Open(2);
    // Both have registered when every name is in the store; then both play.
    for (int waited = 0; waited < 3000; ++waited) {
      if (at.Get("RecPlayerNum") == "10") break;
      usleep(10000);
    }
    playing.Open(2);
    for (pid_t game : games) {
      int status = 0;
      waitpid(game, &status, 0);
      EXPECT_TRUE(Finished(status)) << "round " << round << " status " << status;
    }
    changes += 2 * (5 + kPasses * 10 * (kLevelNum + 1));

    // Every player once, each with every level open and the best of both games' scores.
    EXPECT_EQ(at.Get("RecPlayerNum"), "10");
    std::map<std::string, int> slots;
    for (int i = 0; i < 10; ++i) ++slots[at.Get("Player" + std::to_string(i))];
    for (int p = 0; p < 10; ++p) {
      const std::string& name = names[p / 5][p % 5];
      if (slots[name] != 1) ++lost;
      EXPECT_EQ(slots[name], 1) << name;
      std::vector<int16_t> best(kLevelNum + 1);
      for (int level = 0; level <= kLevelNum; ++level)
        for (int g = 0; g < 2; ++g)
          for (int pass = 0; pass < kPasses; ++pass)
            best[level] = std::max<int16_t>(best[level], ScoreOf(g, p, pass, level));
      if (Slurp(at.record(name)) != Scores(best)) ++lost;
      EXPECT_EQ(Slurp(at.record(name)), Scores(best)) << name;
    }
    for (int i = 0; i < 10; ++i) {
      if (at.Get("Level" + std::to_string(i)) != std::to_string(kLevelNum + 1)) ++lost;
      EXPECT_EQ(at.Get("Level" + std::to_string(i)), std::to_string(kLevelNum + 1));
    }
    for (int level = 0; level <= kLevelNum; ++level) {
      int best = 0;
      std::string holder;
      for (int p = 0; p < 10; ++p)
        for (int g = 0; g < 2; ++g)
          for (int pass = 0; pass < kPasses; ++pass)
            if (ScoreOf(g, p, pass, level) > best) {
              best = ScoreOf(g, p, pass, level);
              holder = names[p / 5][p % 5];
            }
      const std::string key = std::to_string(level);
      if (at.Get("HiScore" + key) != std::to_string(best) || at.Get("Champ" + key) != holder)
        ++lost;
      EXPECT_EQ(at.Get("HiScore" + key), std::to_string(best)) << level;
      EXPECT_EQ(at.Get("Champ" + key), holder) << level;
    }
    EXPECT_TRUE(at.LeftoverFiles().empty());
  }
  EXPECT_EQ(lost, 0);
  std::printf("figure: two games, %d rounds, %d changes, %d lost\n", rounds, changes, lost);
}

// Runs `change` in a game process killed at its first, second, ... step until a run finishes;
// after each kill the real program starts once and `check` judges what is stored. Returns the
// number of kills.
int KillAtEveryStep(const Installation& pristine, const std::function<void(Game&)>& change,
                    const std::function<void(const Installation&, int step)>& check) {
  int kills = 0;
  for (int kill_at = 1; kill_at < 200; ++kill_at) {
    Installation at;
    pristine.CopyTo(at);
    const int status = InChild([&] {
      int steps = 0;
      Game game(at, [&] {
        if (++steps == kill_at) ::kill(::getpid(), SIGKILL);
      });
      change(game);
    });
    if (Finished(status)) break;
    EXPECT_TRUE(Killed(status)) << "step " << kill_at << " status " << status;
    ++kills;
    at.NextStart();
    EXPECT_TRUE(at.LeftoverFiles().empty()) << "step " << kill_at;
    check(at, kill_at);
  }
  return kills;
}

TEST(RecordsReliabilityTest, AKillAtAnyStepOfARegistrationLeavesAllOrNothing) {
  Installation pristine;
  {
    Game game(pristine);
    for (const char* name : {"あ", "い", "う"})
      ASSERT_EQ(game.Register(name), Registration::kRegistered);
  }
  const std::string before[3] = {Slurp(pristine.record("あ")), Slurp(pristine.record("い")),
                                 Slurp(pristine.record("う"))};
  int registered = 0;
  const int kills = KillAtEveryStep(
      pristine, [](Game& game) { game.Register("えお"); },
      [&](const Installation& at, int step) {
        const std::string count = at.Get("RecPlayerNum");
        EXPECT_TRUE(count == "3" || count == "4") << step << ": " << count;
        EXPECT_EQ(at.Get("Player3"), count == "4" ? "えお" : "<absent>") << step;
        EXPECT_EQ(at.Get("Player0"), "あ");
        EXPECT_EQ(at.Get("Player2"), "う");
        EXPECT_EQ(Slurp(at.record("あ")), before[0]);
        EXPECT_EQ(Slurp(at.record("う")), before[2]);
        // A new player's file, when there is one, is whole, and only for a registered player.
        if (fs::exists(at.record("えお"))) {
          EXPECT_EQ(count, "4") << step;
          EXPECT_EQ(Slurp(at.record("えお")), Scores({})) << step;
        }
        if (count == "4") ++registered;
      });
  EXPECT_GE(kills, 8);
  EXPECT_GT(registered, 0);
  std::printf("figure: registration killed at %d steps, registered after %d, lost 0 checked\n",
              kills, registered);
}

TEST(RecordsReliabilityTest, AKillAtAnyStepOfALevelResultLeavesNoSplitPair) {
  Installation pristine;
  {
    Game game(pristine);
    ASSERT_EQ(game.Register("あ"), Registration::kRegistered);
    ASSERT_EQ(game.Register("い"), Registration::kRegistered);
  }
  pristine.Set("Level0", "1");
  pristine.Set("HiScore1", "150");
  pristine.Set("Champ1", "い");
  std::ofstream(pristine.record("あ"), std::ios::binary) << Scores({100, 120});
  const std::string old_file = Slurp(pristine.record("あ"));
  const std::string new_file = Scores({100, 200});
  const int kills = KillAtEveryStep(
      pristine, [](Game& game) { game.ClearLevel("あ", 1, 200); },
      [&](const Installation& at, int step) {
        const std::string pair = at.Get("HiScore1") + " " + at.Get("Champ1");
        EXPECT_TRUE(pair == "150 い" || pair == "200 あ") << step << ": " << pair;
        const std::string level = at.Get("Level0");
        EXPECT_TRUE(level == "1" || level == "2") << step << ": " << level;
        const std::string file = Slurp(at.record("あ"));
        EXPECT_TRUE(file == old_file || file == new_file) << step << ": " << file;
        // The changes land in the play screen's order: the file, the best, the level.
        if (pair == "200 あ") EXPECT_EQ(file, new_file) << step;
        if (level == "2") EXPECT_EQ(pair, "200 あ") << step;
      });
  EXPECT_GE(kills, 10);
  std::printf("figure: level result killed at %d steps, no split pair\n", kills);
}

// Another program holds the store's write lock: a registration waits a bounded time, then
// fails with the store's Japanese message, and leaves neither a player nor a record file.
TEST(RecordsReliabilityTest, ARegistrationUnderAHeldLockChangesNothing) {
  Installation at;
  testing::SettingsLockHolder holder(at.config_dir() / "settings.db",
                                     testing::SettingsLockHolder::Kind::kWrite);
  ASSERT_TRUE(holder.locked());
  Game game(at);
  const auto start = std::chrono::steady_clock::now();
  try {
    game.Register("あい");
    ADD_FAILURE() << "registered under another program's lock";
  } catch (const SettingsError& e) {
    EXPECT_EQ(e.problem(), SettingsProblem::kBusy);
    EXPECT_NE(std::string(e.what()).find("ほかのプログラム"), std::string::npos) << e.what();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));
  EXPECT_FALSE(fs::exists(at.record("あい")));
  EXPECT_EQ(at.Get("RecPlayerNum"), "<absent>");
}

int RandomKills() {
  const char* text = std::getenv("ZBX_RELIABILITY_KILLS");
  return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : 12;
}

// A game registering players and clearing levels without end, killed at a random moment; after
// each kill the real program starts and the records are judged: every counted slot named and
// every name counted (no ghost slot), every named player's file whole, every champion holding
// in their own file at least the best score stored for them (the file is written first), no
// temporary file. ZBX_RELIABILITY_KILLS sets how many kills (default 12).
TEST(RecordsReliabilityTest, KillsAtRandomMomentsLeaveWholeRecords) {
  const std::vector<std::string> names = {"あか", "あき", "あく", "あけ", "あこ",
                                          "いか", "いき", "いく", "いけ", "いこ"};
  Installation at;
  const int kills = RandomKills();
  unsigned seed = 20260101;
  int broken = 0;
  for (int k = 0; k < kills; ++k) {
    const pid_t child = fork();
    if (child == 0) {
      Game game(at);
      for (int round = 0;; ++round) {
        for (size_t p = 0; p < names.size(); ++p) {
          game.Register(names[p]);
          for (int level = 0; level <= kLevelNum; ++level)
            game.ClearLevel(names[p], level, ScoreOf(0, static_cast<int>(p), round + k, level));
        }
      }
    }
    seed = seed * 1103515245 + 12345;
    usleep(2000 + (seed >> 8) % 60000);
    ::kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    at.NextStart();

    const int count =
        std::stoi(at.Get("RecPlayerNum") == "<absent>" ? "0" : at.Get("RecPlayerNum"));
    bool whole = at.LeftoverFiles().empty();
    for (int i = 0; i < 10; ++i) {
      const std::string name = at.Get("Player" + std::to_string(i));
      if ((i < count) != (name != "<absent>")) whole = false;  // a ghost or a hidden player
      if (i < count && fs::exists(at.record(name))) {
        const std::string file = Slurp(at.record(name));
        if (FormatPlayerRecord(ParsePlayerRecord(file, kLevelNum + 1)) != file) whole = false;
      }
    }
    for (int level = 0; level <= kLevelNum; ++level) {
      const std::string champ = at.Get("Champ" + std::to_string(level));
      if (champ == "<absent>") continue;
      const auto scores = ParsePlayerRecord(Slurp(at.record(champ)), kLevelNum + 1);
      if (scores[level] < std::stoi(at.Get("HiScore" + std::to_string(level)))) whole = false;
    }
    if (!whole) ++broken;
    EXPECT_TRUE(whole) << "kill " << k;
  }
  std::printf("figure: %d kills at random moments, %d left broken records\n", kills, broken);
}

}  // namespace
}  // namespace zbx
