// Headless scenarios of the player screens: what they draw, where they lead, and exactly which
// settings and record files they write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/game_context.h"
#include "game/players/player_screens.h"
#include "game/players/screens/config_win.h"
#include "game/players/screens/main_menu.h"
#include "game/players/screens/name_input.h"
#include "game/players/screens/sec_menu.h"
#include "game/ui/game_resources.h"
#include "shell/app/application.h"
#include "shell/backends/png/png_file.h"
#include "shell/random/uniform_random.h"
#include "shell/script/headless_harness.h"
#include "shell/settings/memory_settings_store.h"
#include "shell/sound/recording_audio_output.h"
#include "shell/testing/temp_dir.h"

namespace zbx {
namespace {

namespace fs = std::filesystem;

// What lies under the screens, and where a level leads, while the player screens are tested.
class StandIn : public Window {
 public:
  StandIn(Ui& ui, std::string name) : Window(ui, std::move(name)) {}
  void OnLoad() override { SetBackColor(0xC0C0C0); }
};

// The teacher's answer log as far as the player screens use it: whose shots were deleted.
class DeletionsLog final : public AnswerLog {
 public:
  void Append(std::span<const AnswerRecord>) override {}
  std::vector<AnswerRecord> Read(int) override { return {}; }
  // Notes each deletion as grade, space, player, for example "3 き", so a test can compare the
  // whole list at once.
  void DeletePlayer(int grade, std::string_view player) override {
    deleted.push_back(std::to_string(grade) + " " + std::string(player));
  }
  std::vector<std::string> deleted;
};

// The services and state a screen receives, with a grade folder in a temporary program folder.
class PlayersApp : public Application {
 public:
  using Opener = std::function<void(GameContext&)>;
  PlayersApp(fs::path app_dir, GameState state, Opener open)
      : app_dir_(std::move(app_dir)), state_(std::move(state)), open_(std::move(open)) {}

  void Start(Platform& p) override {
    // The store holds what the state was loaded from, as in the game.
    settings_.Write(kSettingsApp, state_.GradeSection, "RecPlayerNum",
                    std::to_string(state_.RecPlayerNum));
    for (int i = 0; i < kMaxPlayers; ++i) {
      // An empty slot gets no entry in the store at all, so tests can later add one of their own
      // and see how it is read.
      if (state_.PlayerNames[i].empty()) continue;
      settings_.Write(kSettingsApp, state_.GradeSection, "Player" + std::to_string(i),
                      state_.PlayerNames[i]);
      settings_.Write(kSettingsApp, state_.GradeSection, "Level" + std::to_string(i),
                      std::to_string(state_.PlayerLevels[i]));
    }
    // Tracing starts after the seeding above, so those writes do not appear in the transcript that
    // the tests compare.
    settings_.set_trace(p.trace());
    files_ = std::make_unique<Files>(app_dir_, p.trace());
    audio_ = std::make_unique<RecordingAudioOutput>(p.clock());
    sound_ = std::make_unique<SoundPlayer>(*audio_, p.clock(), p.trace());
    random_ = std::make_unique<UniformRandom>(p.clock(), 1);
    ctx_ = std::make_unique<GameContext>(p, settings_, *files_, *sound_, *random_, state_);
    ctx_->set_answer_log(&shots_);
    ctx_->screens().show_main_menu = ShowMainMenu;
    ctx_->screens().show_name_input = ShowNameInput;
    ctx_->screens().show_play_room = [](GameContext& game) {
      game.ui().Open<StandIn>("PlayRoom")->Show();
    };
    // Opened first so that a window remains below when the tested screen closes itself.
    p.ui().Open<StandIn>("Opening")->Show();
    if (open_) open_(*ctx_);
  }

  GameState& state() { return state_; }
  MemorySettingsStore& settings() { return settings_; }
  GameContext& ctx() { return *ctx_; }
  const std::vector<std::string>& deleted_logs() const { return log_.deleted; }

 private:
  fs::path app_dir_;
  GameState state_;
  Opener open_;
  MemorySettingsStore settings_;
  DeletionsLog log_;
  // Built from log_, so it has to be declared after it: members are initialised in the order of
  // declaration.
  ShotLog shots_{log_};
  std::unique_ptr<Files> files_;
  std::unique_ptr<RecordingAudioOutput> audio_;
  std::unique_ptr<SoundPlayer> sound_;
  std::unique_ptr<UniformRandom> random_;
  // Declared last and therefore destroyed first, before the services it was built from.
  std::unique_ptr<GameContext> ctx_;
};

// A grade-3 state with the given players (levels cleared per player).
GameState Grade3(const fs::path& app_dir, std::vector<std::string> names, int level_num = 4) {
  GameState s;
  s.AppDir = app_dir.string() + "/";
  s.CurrentGrade = 3;
  s.GradeSection = "K3QXV";
  s.TitlePrefix = "ズブリクス：小三用";
  s.LevelNum = static_cast<int16_t>(level_num);
  // The count follows from the names, which fill slots from 0 upward; at most ten may be passed,
  // the number of slots the screens draw.
  s.RecPlayerNum = static_cast<int32_t>(names.size());
  for (size_t i = 0; i < names.size(); ++i) s.PlayerNames[i] = names[i];
  return s;
}

std::vector<std::string> TenNames() {
  // Slot 6 holds き, the player that the replacement tests pick.
  return {"あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ"};
}

std::string ReadFile(const fs::path& p) {
  // Binary mode keeps the "\r\n" line ends for comparison. A file that cannot be opened gives an
  // empty string.
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The text of a fresh record file, one zero per level. LevelNum is the highest level index, so 4
// goes with five lines and 9 with ten.
std::string ZeroLines(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += " 0 \r\n";
  return s;
}

class PlayerScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(GameResourcesLinked());
    fs::create_directories(dir_.path() / "K3QXV");
  }

  void Start(GameState state, PlayersApp::Opener open, bool show_message_boxes = false) {
    // The previous harness goes before a new one is built, so a test may call Start several times;
    // app_ is set again by the factory below.
    harness_.reset();
    HeadlessHarness::Options options;
    // When false, message boxes take their replies from earlier "answer" commands; when true they
    // open as windows that the test operates with keys.
    options.show_message_boxes = show_message_boxes;
    options.platform.app_dir = dir_.path().string();
    harness_ = std::make_unique<HeadlessHarness>(
        [this, state, open] {
          auto app = std::make_unique<PlayersApp>(dir_.path(), state, open);
          app_ = app.get();
          return app;
        },
        options);
    // Skips what the transcript gathered during startup, leaving the lines the test itself causes.
    mark_ = harness_->transcript().size();
  }

  // A runner command that must succeed.
  void Do(const std::string& command) {
    // The last line of a command's output tells whether it worked. A failed ASSERT leaves this
    // helper but not the calling test, which carries on with the failure recorded.
    const std::vector<std::string> out = harness_->Do(command);
    ASSERT_FALSE(out.empty());
    ASSERT_EQ(out.back(), "ok") << command;
  }
  // A click at a client point of the active window.
  void ClickClient(int x, int y) {
    Point at{};
    harness_->Run([&](Platform& p) {
      // The runner clicks in screen coordinates, so the client origin of whichever window is
      // active now is added first.
      const Rect c = p.ui().active_window()->client_rect();
      at = {c.x + x, c.y + y};
    });
    Do("click " + std::to_string(at.x) + " " + std::to_string(at.y));
  }
  // Transcript lines since the start (or the last call) that begin with one of the prefixes.
  std::vector<std::string> Lines(std::initializer_list<std::string> prefixes) {
    std::vector<std::string> out;
    const std::vector<std::string> all = harness_->transcript();
    // Reading does not move mark_, so repeated calls return the same lines again. Tests that write
    // to the store themselves set mark_ afterwards to hide those writes.
    for (size_t i = mark_; i < all.size(); ++i)
      for (const std::string& p : prefixes)
        if (all[i].rfind(p, 0) == 0) out.push_back(all[i]);
    return out;
  }
  // Setting and file lines come back in transcript order, so comparing this list checks the
  // sequence of writes as well as their content, and that there are no others.
  std::vector<std::string> Writes() { return Lines({"setting ", "file "}); }
  bool Loaded(const std::string& name) {
    bool loaded = false;
    harness_->Run([&](Platform& p) { loaded = p.ui().Find(name) != nullptr; });
    return loaded;
  }
  template <class T>
  void With(const std::function<void(T&)>& fn) {
    harness_->Run([&](Platform& p) {
      T* w = p.ui().Find<T>();
      // If the window is gone, the ASSERT returns from the inner function and fn is not run, so
      // variables a test fills through it keep their initial values.
      ASSERT_NE(w, nullptr);
      fn(*w);
    });
  }

  testing::TempDir dir_;
  std::unique_ptr<HeadlessHarness> harness_;
  PlayersApp* app_ = nullptr;
  size_t mark_ = 0;
};

// ---------------------------------------------------------------- NameInput

// Client point of a key: keyboard row (0..19) and column (0..4).
Point KeyPoint(int row, int column) {
  const Point o = NameInput::RowOrigin(row);
  // The middle of the 32 by 28 key face: row 2, column 0 starts at (15, 93) and gives (31, 107).
  return {o.x + 36 * column + 16, o.y + 14};
}

class NameInputTest : public PlayerScreensTest {
 protected:
  // The default LevelNum of 4 is what makes a new record file five lines long in these tests.
  void Open(std::vector<std::string> names, int level_num = 4) {
    Start(Grade3(dir_.path(), std::move(names), level_num), ShowNameInput);
  }
  void TypeKey(int row, int column) {
    const Point p = KeyPoint(row, column);
    ClickClient(p.x, p.y);
  }
  std::string Typed() {
    std::string name;
    With<NameInput>([&](NameInput& w) { name = w.TypedName(); });
    return name;
  }
};

TEST_F(NameInputTest, FirstPlayerWritesCountNameAndAFileOfZeros) {
  Open({});
  TypeKey(0, 0);  // あ
  TypeKey(0, 1);  // い
  TypeKey(0, 2);  // う
  Do("key Esc");
  // The count comes first, then the name, then the file.
  EXPECT_EQ(Writes(), (std::vector<std::string>{"setting K3QXV RecPlayerNum \"1\"",
                                                "setting K3QXV Player0 \"あいう\"",
                                                "file write \"K3QXV/あいう.DK3\""}));
  EXPECT_EQ(ReadFile(dir_.path() / "K3QXV/あいう.DK3"), ZeroLines(5));
  EXPECT_TRUE(Loaded("MainMenu"));
  EXPECT_FALSE(Loaded("NameInput"));
  EXPECT_EQ(app_->state().CurrentPlayer, 0);
  EXPECT_EQ(app_->state().RecPlayerNum, 1);
}

// "けってい" under the help button registers the name as "おわる" and ESC do; with no name it
// only buzzes and the screen stays.
TEST_F(NameInputTest, TheDecideButtonRegistersTheNameAsEscDoes) {
  // Centres of two buttons: (535, 440) lies on the plate starting at (485, 428), and (365, 400) on
  // the one starting at (325, 380).
  const Point decide{535, 440}, finish{365, 400};
  for (const char* way : {"けってい", "おわる", "ESC"}) {
    SCOPED_TRACE(way);
    Open({"あ"});
    TypeKey(1, 1);  // き
    if (std::string(way) == "ESC") {
      Do("key Esc");
    } else {
      const Point p = std::string(way) == "けってい" ? decide : finish;
      ClickClient(p.x, p.y);
    }
    EXPECT_EQ(Writes(), (std::vector<std::string>{
                            "setting K3QXV RecPlayerNum \"2\"", "setting K3QXV Player0 \"あ\"",
                            "setting K3QXV Player1 \"き\"", "file write \"K3QXV/き.DK3\""}));
    // One click sound for the key and one for finishing. Decide makes no sound of its own when a
    // name is typed, so all three ways sound alike.
    EXPECT_EQ(Lines({"sound "}), (std::vector<std::string>{"sound 16 async", "sound 16 async"}));
    EXPECT_TRUE(Loaded("MainMenu"));
    EXPECT_FALSE(Loaded("NameInput"));
  }
  Open({"あ"});
  ClickClient(decide.x, decide.y);
  // The single buzzer line also shows that Finish was not entered, since that would begin with the
  // click sound.
  EXPECT_EQ(Lines({"sound "}), (std::vector<std::string>{"sound file Uge.wav"}));
  EXPECT_TRUE(Writes().empty());
  EXPECT_TRUE(Loaded("NameInput"));
}

TEST_F(NameInputTest, FourthPlayerRewritesEveryName) {
  Open({"あ", "い", "う"}, 9);
  TypeKey(1, 0);  // か
  Do("key Esc");
  // The names already stored are written again along with the new one, while the record files of
  // the older players are not touched.
  EXPECT_EQ(Writes(), (std::vector<std::string>{
                          "setting K3QXV RecPlayerNum \"4\"", "setting K3QXV Player0 \"あ\"",
                          "setting K3QXV Player1 \"い\"", "setting K3QXV Player2 \"う\"",
                          "setting K3QXV Player3 \"か\"", "file write \"K3QXV/か.DK3\""}));
  // LevelNum is 9 here, so the file holds ten zeros instead of five.
  EXPECT_EQ(ReadFile(dir_.path() / "K3QXV/か.DK3"), ZeroLines(10));
  EXPECT_EQ(app_->state().CurrentPlayer, 3);
}

TEST_F(NameInputTest, EleventhPlayerReplacesTheChosenOne) {
  Open(TenNames());
  // An old score in the file makes a leftover visible: the deleted player's 120 must vanish and
  // not pass to the newcomer.
  std::ofstream(dir_.path() / "K3QXV/き.DK3") << " 120 \r\n";
  TypeKey(2, 0);  // さ
  // Replies are queued before the key because Finish puts its questions while that key is still
  // being handled: Yes to deleting someone, then OK to the instruction to pick one.
  Do("answer Yes");
  Do("answer OK");
  Do("key Esc");
  bool deleting = false;
  With<NameInput>([&](NameInput& w) { deleting = w.deletion_mode(); });
  EXPECT_TRUE(deleting);
  // Up to this point nothing has been written; storing starts once a player has been chosen and
  // confirmed.
  EXPECT_TRUE(Writes().empty());
  // Yes confirms the deletion and OK closes the notice that follows it.
  Do("answer Yes");
  Do("answer OK");
  // The y value is 54 + 180 + 10 = 244, inside the plate of slot 6, which starts at 234.
  ClickClient(500, 54 + 30 * 6 + 10);  // the player of slot 6
  // No count is written, since ten players stay ten. The level is reset with the name, so the
  // newcomer does not inherit the levels of the old player.
  EXPECT_EQ(Writes(), (std::vector<std::string>{
                          "setting K3QXV Level6 \"0\"", "setting K3QXV Player6 \"さ\"",
                          "file delete \"K3QXV/き.DK3\"", "file write \"K3QXV/さ.DK3\""}));
  EXPECT_FALSE(fs::exists(dir_.path() / "K3QXV/き.DK3"));
  EXPECT_EQ(ReadFile(dir_.path() / "K3QXV/さ.DK3"), ZeroLines(5));
  const std::vector<std::string> boxes = Lines({"msgbox "});
  // In order: the deletion question, the instruction to pick, the final question and the notice
  // that the player is gone.
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_NE(boxes[0].find("title=\"登録プレーヤーの削除確認\""), std::string::npos);
  EXPECT_NE(boxes[2].find("「き」を消していいですか？"), std::string::npos);
  EXPECT_NE(boxes[3].find("「き」を消しました"), std::string::npos);
  EXPECT_EQ(app_->state().RecPlayerNum, 10);
  EXPECT_EQ(app_->state().CurrentPlayer, 6);
  EXPECT_EQ(app_->state().PlayerNames[6], "さ");
  // The shots are removed under the old name and the current grade, not under the new name.
  EXPECT_EQ(app_->deleted_logs(), std::vector<std::string>{"3 き"});
  EXPECT_TRUE(Loaded("MainMenu"));
  EXPECT_FALSE(Loaded("NameInput"));
}

TEST_F(NameInputTest, ReplacingADamagedNameDeletesNoFileOutsideTheGradeFolder) {
  // The game reads such a name as an empty slot.
  GameState s = Grade3(dir_.path(), TenNames());
  // The screen shows an empty slot while the store, written to below, holds "../x" there. That
  // write is traced, hence the new mark_.
  s.PlayerNames[6] = "";
  Start(s, ShowNameInput);
  app_->settings().Write(kSettingsApp, "K3QXV", "Player6", "../x");
  mark_ = harness_->transcript().size();
  // Placed exactly where "K3QXV/../x.DK3" would lead, so a deletion built from the stored text
  // would remove it.
  std::ofstream(dir_.path() / "x.DK3") << " 0 \r\n";
  TypeKey(2, 0);
  Do("answer Yes");
  Do("answer OK");
  Do("key Esc");
  Do("answer Yes");
  Do("answer OK");
  ClickClient(500, 54 + 30 * 6 + 10);
  EXPECT_TRUE(fs::exists(dir_.path() / "x.DK3"));
  // The replacement goes through as for an empty slot, and no "file delete" line appears.
  EXPECT_EQ(Writes(),
            (std::vector<std::string>{"setting K3QXV Level6 \"0\"", "setting K3QXV Player6 \"さ\"",
                                      "file write \"K3QXV/さ.DK3\""}));
}

// Another game of the grade registered or replaced players while this screen was open: what it
// stored is read again when the name is finished, and nothing of it is lost.
TEST_F(NameInputTest, RegistersAfterWhatAnotherGameStoredMeanwhile) {
  Open({"あ"});
  // The screen still believes there is one player, so Finish first picks slot 1, which is now
  // taken in the store.
  app_->settings().Write(kSettingsApp, "K3QXV", "RecPlayerNum", "2");
  app_->settings().Write(kSettingsApp, "K3QXV", "Player1", "か");
  mark_ = harness_->transcript().size();
  TypeKey(2, 0);  // さ
  Do("key Esc");
  // さ lands in slot 2 and か keeps slot 1: the table was read again before the new name was added.
  EXPECT_EQ(Writes(), (std::vector<std::string>{
                          "setting K3QXV RecPlayerNum \"3\"", "setting K3QXV Player0 \"あ\"",
                          "setting K3QXV Player1 \"か\"", "setting K3QXV Player2 \"さ\"",
                          "file write \"K3QXV/さ.DK3\""}));
  EXPECT_EQ(app_->state().CurrentPlayer, 2);
  EXPECT_EQ(app_->state().RecPlayerNum, 3);
  EXPECT_EQ(app_->state().PlayerNames[1], "か");
}

TEST_F(NameInputTest, ANameRegisteredMeanwhileIsNotRegisteredTwice) {
  Open({"あ"});
  // Finish compares against the list in memory, which lacks さ, so the refusal has to come from the
  // second check against the store.
  app_->settings().Write(kSettingsApp, "K3QXV", "RecPlayerNum", "2");
  app_->settings().Write(kSettingsApp, "K3QXV", "Player1", "さ");
  mark_ = harness_->transcript().size();
  TypeKey(2, 0);  // さ
  Do("answer OK");
  Do("key Esc");
  EXPECT_TRUE(Writes().empty());
  const std::vector<std::string> boxes = Lines({"msgbox "});
  // One box means that the player was told once and not asked to delete anyone.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("君はもう登録（とうろく）されてるよ！"), std::string::npos);
  EXPECT_TRUE(Loaded("MainMenu"));
}

TEST_F(NameInputTest, SlotsFilledMeanwhileLeadToTheDeletionQuestion) {
  // Nine players in memory make the newcomer the tenth, so Finish goes on to register; the full
  // store is discovered there and leads to the same question as an eleventh player.
  Open({"あ", "い", "う", "え", "お", "か", "き", "く", "け"});
  app_->settings().Write(kSettingsApp, "K3QXV", "RecPlayerNum", "10");
  app_->settings().Write(kSettingsApp, "K3QXV", "Player9", "こ");
  mark_ = harness_->transcript().size();
  TypeKey(2, 0);  // さ
  Do("answer Yes");
  Do("answer OK");
  Do("key Esc");
  EXPECT_TRUE(Writes().empty());
  bool deleting = false;
  With<NameInput>([&](NameInput& w) { deleting = w.deletion_mode(); });
  EXPECT_TRUE(deleting);
  // The list in memory now holds the tenth name from the store, so the player chooses from the
  // real ten.
  EXPECT_EQ(app_->state().PlayerNames[9], "こ");
}

TEST_F(NameInputTest, APlayerReplacedMeanwhileIsNotDeletedAgain) {
  Open(TenNames());
  std::ofstream(dir_.path() / "K3QXV/き.DK3") << " 120 \r\n";
  TypeKey(2, 0);  // さ
  Do("answer Yes");
  Do("answer OK");
  Do("key Esc");
  // Changed after the choice was offered but before the click, so the button still shows き while
  // the store has moved on.
  app_->settings().Write(kSettingsApp, "K3QXV", "Player6", "ほし");
  mark_ = harness_->transcript().size();
  Do("answer Yes");
  Do("answer OK");
  ClickClient(500, 54 + 30 * 6 + 10);  // still shows き
  EXPECT_TRUE(Writes().empty());
  // The record file of き survives, because the refusal comes before any file is deleted.
  EXPECT_TRUE(fs::exists(dir_.path() / "K3QXV/き.DK3"));
  const std::vector<std::string> boxes = Lines({"msgbox "});
  // Counted from the new mark_: the final question and the notice that the players have changed.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[1].find("ほかのところでプレーヤーの登録がかわりました"), std::string::npos);
  EXPECT_FALSE(Loaded("NameInput"));
  // The state takes over the stored name even though the replacement was refused.
  EXPECT_EQ(app_->state().PlayerNames[6], "ほし");
  // The shots must stay too, since the player they belong to was not deleted by this screen.
  EXPECT_TRUE(app_->deleted_logs().empty());
}

// A stored name that is no usable name reads as an empty slot, and rewriting it as stored
// keeps it on one transcript line: no stored text forges a line of the transcript.
TEST_F(NameInputTest, StoredTextForgesNoTranscriptLine) {
  Open({"あ"});
  // Holds a line break followed by text that looks exactly like a transcript entry, so an
  // unescaped value would show up as one more write.
  const std::string forged = "か\nsetting K3QXV RecPlayerNum \"0\"";
  app_->settings().Write(kSettingsApp, "K3QXV", "RecPlayerNum", "2");
  app_->settings().Write(kSettingsApp, "K3QXV", "Player1", forged);
  mark_ = harness_->transcript().size();
  TypeKey(2, 0);  // さ
  Do("key Esc");
  // In the raw string the \n and \" are literal backslash sequences: this is the escaped form in
  // which the transcript shows the value.
  EXPECT_EQ(Writes(), (std::vector<std::string>{
                          "setting K3QXV RecPlayerNum \"3\"", "setting K3QXV Player0 \"あ\"",
                          R"(setting K3QXV Player1 "か\nsetting K3QXV RecPlayerNum \"0\"")",
                          "setting K3QXV Player2 \"さ\"", "file write \"K3QXV/さ.DK3\""}));
  EXPECT_EQ(app_->state().PlayerNames[1], "");
  // The damaged text goes back to the store unchanged, although the game itself treats the slot as
  // empty and does not give it to the newcomer.
  EXPECT_EQ(app_->settings().Read(kSettingsApp, "K3QXV", "Player1", ""), forged);
}

TEST_F(NameInputTest, EleventhPlayerDeclinedAtTheFirstQuestion) {
  Open(TenNames());
  TypeKey(2, 0);
  Do("answer No");
  Do("key Esc");
  EXPECT_TRUE(Writes().empty());
  // The count had gone to 11 before the question and must be back at 10 after No.
  EXPECT_EQ(app_->state().RecPlayerNum, 10);
  EXPECT_FALSE(Loaded("NameInput"));
  // Declining closes the screen without opening the main menu, as leaving with no name typed does.
  EXPECT_FALSE(Loaded("MainMenu"));
}

TEST_F(NameInputTest, EleventhPlayerDeclinedAtTheFinalQuestion) {
  Open(TenNames());
  TypeKey(2, 0);
  Do("answer Yes");
  Do("answer OK");
  Do("key Esc");
  // A single reply is enough: after No there is no closing notice.
  Do("answer No");
  ClickClient(500, 54 + 10);
  EXPECT_TRUE(Writes().empty());
  EXPECT_EQ(app_->state().RecPlayerNum, 10);
  EXPECT_EQ(Typed(), "さ");
  // Out of the mode: another player's button does nothing until finish asks again.
  ClickClient(500, 54 + 30 + 10);
  // The deletion question, the instruction and the refused final question make three; the click on
  // slot 1 must add none, although its box is still enabled.
  EXPECT_EQ(Lines({"msgbox "}).size(), 3u);
  Do("answer Yes");
  Do("answer OK");
  Do("key Esc");
  bool deleting = false;
  With<NameInput>([&](NameInput& w) { deleting = w.deletion_mode(); });
  EXPECT_TRUE(deleting);
}

TEST_F(NameInputTest, FinishingTwiceInDeletionModeAsksAgain) {
  Open(TenNames());
  TypeKey(2, 0);
  Do("answer Yes");
  Do("answer OK");
  Do("key Esc");
  Do("answer Yes");
  Do("answer OK");
  Do("key Esc");
  // The second finish brings 11 back to 10 before counting the newcomer again. Without that the
  // count would reach 12 and clicks on the list would be ignored.
  EXPECT_EQ(app_->state().RecPlayerNum, 11);
  Do("answer Yes");
  Do("answer OK");
  ClickClient(500, 54 + 10);
  EXPECT_EQ(app_->state().PlayerNames[0], "さ");
  EXPECT_EQ(app_->state().RecPlayerNum, 10);
}

TEST_F(NameInputTest, MessageBoxesLeaveTheCursorWhereItWas) {
  // Shown boxes are windows of their own, so the screen is activated again each time one closes,
  // which scripted replies would not bring about.
  Start(Grade3(dir_.path(), TenNames()), ShowNameInput, /*show_message_boxes=*/true);
  // Moves the mark off its starting key, wrapping from column 0 to 9, so that a reset to the start
  // could be noticed.
  Do("key Left");
  Do("key Enter");  // ぉ
  Do("key Esc");
  Do("key Enter");  // Yes: choose a player to delete
  Do("key Enter");  // OK
  With<NameInput>([](NameInput& w) {
    EXPECT_TRUE(w.deletion_mode());
    EXPECT_EQ(w.cursor_column(), 9);
    const Point first = NameInput::CursorMarkAt(0, 0);
    // White at the starting position shows that no second mark was painted there by a later
    // activation.
    EXPECT_EQ(w.canvas().PixelAt(first.x + 1, first.y + 1), 0xFFFFFFu);
  });
}

TEST_F(NameInputTest, EmptyOrKnownNameWritesNothing) {
  Open({"あ", "い"});
  // With no name typed, ESC closes the screen and does not lead on to the main menu.
  Do("key Esc");
  EXPECT_FALSE(Loaded("NameInput"));
  EXPECT_FALSE(Loaded("MainMenu"));

  Open({"あ", "い"});
  // The name of the second player, already in memory, so Finish refuses it without going to the
  // store.
  TypeKey(0, 1);  // い
  Do("answer OK");
  Do("key Esc");
  const std::vector<std::string> boxes = Lines({"msgbox "});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("君はもう登録（とうろく）されてるよ！"), std::string::npos);
  EXPECT_TRUE(Writes().empty());
  EXPECT_EQ(app_->state().RecPlayerNum, 2);
  EXPECT_TRUE(Loaded("MainMenu"));
  EXPECT_FALSE(Loaded("NameInput"));
}

TEST_F(NameInputTest, NameHoldsFourCharactersAtMost) {
  Open({});
  for (int i = 0; i < 5; ++i) TypeKey(17, i);  // ０１２３４
  EXPECT_EQ(Typed(), "０１２３");
  // The fifth click sounds as well, because the mouse handler plays its sound before it tests the
  // length.
  EXPECT_EQ(Lines({"sound "}).size(), 5u);
  Do("key Enter");
  EXPECT_EQ(Typed(), "０１２３");
  EXPECT_EQ(Lines({"sound "}).back(), "sound file Uge.wav");
  // One more than there are characters: the fifth must leave the prefix intact.
  for (int i = 0; i < 5; ++i) Do("key Backspace");
  EXPECT_EQ(Typed(), "");
}

TEST_F(NameInputTest, CursorWrapsAndEnterTypesTheKeyUnderIt) {
  Open({});
  struct Case {
    std::vector<std::string> keys;
    int column, row;
  };
  // The cases build on each other: each starts where the one before it left the cursor.
  const std::vector<Case> cases = {
      {{"Left"}, 9, 0},   // column 0 to 9
      {{"Right"}, 0, 0},  // and back
      {{"Up"}, 0, 9},     // row 0 to 9
      {{"Down"}, 0, 0},   // row 9 to 0
      {{"Right", "Right", "Right", "Right", "Right"}, 5, 0},
  };
  for (const Case& c : cases) {
    for (const std::string& k : c.keys) Do("key " + k);
    With<NameInput>([&](NameInput& w) {
      EXPECT_EQ(w.cursor_column(), c.column);
      EXPECT_EQ(w.cursor_row(), c.row);
      const Point mark = NameInput::CursorMarkAt(c.column, c.row);
      // The mark is red, which in this colour order is 0x0000FF.
      EXPECT_EQ(w.canvas().PixelAt(mark.x + 1, mark.y + 1), 0x0000FFu);
    });
  }
  // Columns 5 to 9 skip the gap between the blocks: 36 * 9 + 68 = 392, while column 5 gives 248.
  EXPECT_EQ(NameInput::CursorMarkAt(9, 0).x, 392);
  EXPECT_EQ(NameInput::CursorMarkAt(5, 0).x, 248);
  Do("key Right");
  Do("key Right");
  Do("key Down");
  Do("key Down");  // column 7, row 2
  Do("key Enter");
  Do("key Home");
  Do("key Enter");
  // Cursor column 7, row 2 is keyboard row 12, column 2. Home swaps the kana but not the place, so
  // the same key gives first ぐ and then グ.
  EXPECT_EQ(Typed(), "ぐグ");
  With<NameInput>([&](NameInput& w) {
    EXPECT_EQ(w.kana_mode(), 1);
    const Point mark = NameInput::CursorMarkAt(7, 2);
    EXPECT_EQ(w.canvas().PixelAt(mark.x + 1, mark.y + 1), 0x0000FFu);  // survives the redraw
  });
}

TEST_F(NameInputTest, HelpButtonLightsItsLampWhilePressed) {
  Open({});
  With<NameInput>([&](NameInput& w) {});
  Point at{};
  harness_->Run([&](Platform& p) {
    const Rect c = p.ui().active_window()->client_rect();
    // A point on the lamp: (48, 9) within the button, inside the box from (39, 7) to (57, 11).
    at = {c.x + 485 + 48, c.y + 380 + 9};
  });
  Do("down " + std::to_string(at.x) + " " + std::to_string(at.y));
  Surface frame = harness_->Shot();
  EXPECT_EQ(frame.Pixel(at.x, at.y), ToPixel(0x00FF00));
  Do("up " + std::to_string(at.x) + " " + std::to_string(at.y));
  frame = harness_->Shot();
  EXPECT_EQ(frame.Pixel(at.x, at.y), ToPixel(0xC0C0C0));
  // The help opens once, on release and not on the press.
  EXPECT_EQ(Lines({"help"}), std::vector<std::string>{"help name"});  // at its own section
}

TEST(NameInputDrawing, PlateHasCutCorners) {
  Canvas c(nullptr, {});
  c.Resize(20, 20);
  // A grey ground, different from both fill and edge, makes untouched corner pixels recognisable.
  c.FilledBox(0, 0, 19, 19, 0x808080);
  NameInput::DrawPlate(c, 2, 2, 10, 8, 0xFFFFFF, 0xFF0000);
  EXPECT_EQ(c.PixelAt(2, 2), 0x808080u);    // the corner itself is cut
  EXPECT_EQ(c.PixelAt(3, 3), 0xFF0000u);    // a pixel inside it closes the edge
  EXPECT_EQ(c.PixelAt(2, 5), 0xFF0000u);    // left edge
  // The plate starts at (2, 2) with width 10 and height 8, so its far corner is (12, 10), not (11,
  // 9).
  EXPECT_EQ(c.PixelAt(12, 10), 0x808080u);  // bottom-right corner cut
  EXPECT_EQ(c.PixelAt(6, 6), 0xFFFFFFu);    // fill
}

// ---------------------------------------------------------------- MainMenu

TEST(MainMenuText, LevelCaptionKeepsTheLastTwoCharacters) {
  const std::pair<int, const char*> cases[] = {
      {0, "レベル  0"}, {7, "レベル  7"}, {12, "レベル 12"}, {105, "レベル 05"}};
  for (auto [levels, text] : cases) EXPECT_EQ(MainMenu::LevelCaption(levels), text);
}

TEST(MainMenuText, PanelsStandInTwoColumns) {
  // Five panels stand in a column: panel 4 is the last of the first and panel 5 starts again at
  // the top of the second.
  EXPECT_EQ(MainMenu::PanelOrigin(0, 634), (Point{52, 20}));
  EXPECT_EQ(MainMenu::PanelOrigin(4, 634), (Point{52, 280}));
  EXPECT_EQ(MainMenu::PanelOrigin(5, 634), (Point{349, 20}));
  EXPECT_EQ(MainMenu::PanelOrigin(9, 634), (Point{349, 280}));
}

TEST_F(PlayerScreensTest, MainMenuOffersTheRegisteredPlayers) {
  GameState s = Grade3(dir_.path(), {"あ", "い", "う", "え", "お", "か", "き", "く"});
  // An empty slot in the middle of the list must be shown as unregistered even though its index is
  // below the player count.
  s.PlayerNames[3] = "";
  s.PlayerLevels[7] = 12;
  Start(s, ShowMainMenu);
  With<MainMenu>([&](MainMenu& w) {
    for (int i = 0; i < 10; ++i) {
      const bool player = i < 8 && i != 3;
      EXPECT_EQ(w.name_sw(i).enabled(), player) << i;
      EXPECT_EQ(w.name_sw(i).caption(), player ? s.PlayerNames[i] : "未登録") << i;
    }
    EXPECT_EQ(w.caption(), "【プレーヤーの選択】　ズブリクス：小三用");
    EXPECT_EQ(w.focus(), &w.name_sw(0));
  });
  With<MainMenu>([](MainMenu& w) { w.name_sw(7).Click(); });
  // The current player is the slot number, so the gap at slot 3 does not shift the players after
  // it.
  EXPECT_EQ(app_->state().CurrentPlayer, 7);
  EXPECT_TRUE(Loaded("SecMenu"));
  EXPECT_FALSE(Loaded("MainMenu"));
}

TEST_F(PlayerScreensTest, MainMenuClosesAPlayScreenFirst) {
  // Opens a play room first, so the menu has a screen to close when it appears.
  Start(Grade3(dir_.path(), {"あ"}), [](GameContext& ctx) {
    ctx.ShowPlayRoom();
    ShowMainMenu(ctx);
  });
  EXPECT_FALSE(Loaded("PlayRoom"));
  EXPECT_TRUE(Loaded("MainMenu"));
  With<MainMenu>([](MainMenu& w) { w.ret_sw().Click(); });
  EXPECT_FALSE(Loaded("MainMenu"));
}

// ---------------------------------------------------------------- SecMenu

TEST(SecMenuLayoutTest, TwoLayoutsByLevelCount) {
  const SecMenuLayout big = SecMenuLayout::For(9);
  EXPECT_EQ(big.button_height, 35);
  EXPECT_EQ(big.m(), 42);
  EXPECT_EQ(big.h, 70);
  // Ten levels fill two columns of five, 70 pixels apart: 20 + 4 * 70 = 300, and plate 5 starts
  // the second column.
  EXPECT_EQ(big.Plate(4, 9), (Point{50, 300}));
  EXPECT_EQ(big.Plate(5, 9), (Point{350, 20}));
  const SecMenuLayout small = SecMenuLayout::For(19);
  EXPECT_EQ(small.button_height, 26);
  EXPECT_EQ(small.m(), 32);
  EXPECT_EQ(small.h, 38);
  // Twenty levels need the tighter spacing: 6 + 9 * 38 = 348 for the tenth plate of the first
  // column.
  EXPECT_EQ(small.Plate(9, 19), (Point{50, 348}));
  EXPECT_EQ(small.Plate(10, 19), (Point{350, 6}));
}

TEST(SecMenuText, ScoresShowFourDigits) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0000"}, {7, "0007"}, {50, "0050"}, {1250, "1250"}, {30250, "0250"}};
  for (auto [score, text] : cases) EXPECT_EQ(SecMenu::FourDigits(score), text);
}

TEST_F(PlayerScreensTest, SecMenuEnablesTheOpenLevels) {
  const struct {
    int level_num;
    int cleared;
  } cases[] = {{9, 0}, {9, 3}, {19, 19}, {4, 4}};
  for (const auto& c : cases) {
    GameState s = Grade3(dir_.path(), {"あ", "い"}, c.level_num);
    // The second player is chosen so that reading the levels of slot 0 by mistake would fail the
    // cases with cleared levels.
    s.CurrentPlayer = 1;
    s.PlayerLevels[1] = c.cleared;
    Start(s, ShowSecMenu);
    With<SecMenu>([&](SecMenu& w) {
      for (int i = 0; i < 20; ++i) {
        // LevelNum is the highest index, so 4 shows five buttons. Each cleared level opens the
        // next: with 3 cleared, buttons 0 to 3 are enabled.
        EXPECT_EQ(w.play_sw(i).visible(), i <= c.level_num) << i;
        if (i <= c.level_num) EXPECT_EQ(w.play_sw(i).enabled(), i <= c.cleared) << i;
      }
      EXPECT_EQ(w.play_sw(c.level_num).caption(), "レベル " + std::to_string(c.level_num + 1));
      EXPECT_EQ(w.caption(), "【トライレベルの選択】　ズブリクス：小三用．．．．プレーヤー（い）");
    });
  }
}

TEST_F(PlayerScreensTest, SecMenuFramesTheBestScoreHolderInGreen) {
  GameState s = Grade3(dir_.path(), {"あ"}, 9);
  s.PlayerLevels[0] = 9;
  s.HiScores = {50, 0, 300};
  s.PlayerScores[0][0] = 50;   // holder
  // The score equals the best score here as well, but a zero does not make the player a holder.
  s.PlayerScores[0][1] = 0;    // best score 0: never green
  s.PlayerScores[0][2] = 120;  // not the holder
  Start(s, ShowSecMenu);
  With<SecMenu>([](SecMenu& w) {
    const SecMenuLayout L = SecMenuLayout::For(9);
    const Color expected[] = {0x00FF00, 0xFFFF80, 0xFFFF80};
    for (int i = 0; i < 3; ++i) {
      const Point p = L.Plate(i, 9);
      // Samples the top edge of each plate, where the frame colour is drawn.
      EXPECT_EQ(w.canvas().PixelAt(p.x + 100, p.y), expected[i]) << i;
    }
    EXPECT_EQ(w.hi_label(0).caption(), "Hi-Score   0050");
    EXPECT_EQ(w.score_label(2).caption(), "Your Best  0120");
  });
  With<SecMenu>([](SecMenu& w) { w.play_sw(2).Click(); });
  EXPECT_EQ(app_->state().CurrentLevel, 2);
  EXPECT_TRUE(Loaded("PlayRoom"));
  EXPECT_FALSE(Loaded("SecMenu"));
}

// ---------------------------------------------------------------- ConfigWin

class ConfigWinTest : public PlayerScreensTest {
 protected:
  void Open(std::vector<std::pair<std::string, std::string>> stored) {
    GameState s = Grade3(dir_.path(), {"あ"});
    Start(s, [stored](GameContext& ctx) {
      for (const auto& [k, v] : stored) ctx.settings().Write(kSettingsApp, "K3QXV", k, v);
      // The stored values are written before the window opens, so it reads them at load. The
      // opening itself is posted as a task, which is why a wait follows.
      ctx.ui().PostTask([&ctx] { ShowConfigWin(ctx); });
    });
    Do("wait 10");
    // The store is already traced when the opener writes to it, so the mark moves past those
    // lines.
    mark_ = harness_->transcript().size();
  }
  std::pair<int, int> Values() {
    std::pair<int, int> v;
    With<ConfigWin>([&](ConfigWin& w) { v = {w.speed_bar(0).value(), w.speed_bar(1).value()}; });
    return v;
  }
};

TEST_F(ConfigWinTest, DefaultsAreStoredAndAppliedByOk) {
  Open({});
  EXPECT_EQ(Values(), (std::pair{2000, 800}));
  With<ConfigWin>([](ConfigWin& w) {
    EXPECT_EQ(w.frame(0).caption(), "漢字移動速度(&S)  (2000)");
    EXPECT_EQ(w.frame(1).caption(), "最終文字移動速度(&L)  (800)");
    EXPECT_EQ(w.focus(), &w.sw(0));
  });
  Do("key Enter");
  // OK stores both values even though nothing was changed, which turns the defaults into stored
  // settings.
  EXPECT_EQ(Writes(), (std::vector<std::string>{"setting K3QXV Speed \"2000\"",
                                                "setting K3QXV HiSpeed \"800\""}));
  EXPECT_EQ(app_->state().KanjiInterval, 2000);
  EXPECT_EQ(app_->state().LastKanjiInterval, 800);
  EXPECT_FALSE(Loaded("ConfigWin"));
}

TEST_F(ConfigWinTest, ValuesSnapToHundreds) {
  Open({{"Speed", "2050"}, {"HiSpeed", "5000"}});
  // 2050 drops to the hundred below it, and 5000 is cut to 2000, the upper end of the second bar.
  EXPECT_EQ(Values(), (std::pair{2000, 2000}));
  With<ConfigWin>([](ConfigWin& w) {
    ScrollBar& bar = w.speed_bar(0);
    bar.SetValue(1550);
    EXPECT_EQ(bar.value(), 1500);
    EXPECT_EQ(w.frame(0).caption(), "漢字移動速度(&S)  (1500)");
    bar.SetValue(100);
    // The first bar runs from 500 to 3000, so 100 and 9000 end at its limits.
    EXPECT_EQ(bar.value(), 500);
    bar.SetValue(9000);
    EXPECT_EQ(bar.value(), 3000);
  });
  Do("key Enter");
  EXPECT_EQ(Writes(), (std::vector<std::string>{"setting K3QXV Speed \"3000\"",
                                                "setting K3QXV HiSpeed \"2000\""}));
}

TEST_F(ConfigWinTest, ArrowsStepByHundredAndPagesOnlyTowardFast) {
  Open({});
  Point bar{};
  With<ConfigWin>([&](ConfigWin& w) {
    const Rect r = w.speed_bar(0).ClientBounds();
    const Rect c = w.client_rect();
    bar = {c.x + r.x, c.y + r.y + r.height / 2};
  });
  // The thumb of 2000 sits left of the middle: a click near the right end pages toward FAST.
  Do("click " + std::to_string(bar.x + 200) + " " + std::to_string(bar.y));
  // Smaller values lie toward FAST, on the right, so paging that way takes 100 off.
  EXPECT_EQ(Values().first, 1900);
  Do("click " + std::to_string(bar.x + 20) + " " + std::to_string(bar.y));
  // A click in the track on the SLOW side is ignored; going back up takes the arrow, used twice
  // below to get from 1800 to 2000.
  EXPECT_EQ(Values().first, 1900);
  Do("click " + std::to_string(bar.x + 225) + " " + std::to_string(bar.y));  // arrow at FAST
  EXPECT_EQ(Values().first, 1800);
  Do("click " + std::to_string(bar.x + 5) + " " + std::to_string(bar.y));  // arrow at SLOW
  Do("click " + std::to_string(bar.x + 5) + " " + std::to_string(bar.y));
  EXPECT_EQ(Values().first, 2000);
}

TEST_F(ConfigWinTest, CancelEscapeAndHelpStoreNothing) {
  for (const char* key : {"Escape", "cancel"}) {
    Open({{"Speed", "1200"}});
    // The bar is moved first, so that a value saved by mistake on the way out would show.
    With<ConfigWin>([](ConfigWin& w) { w.speed_bar(0).SetValue(700); });
    if (std::string(key) == "Escape")
      Do("key Esc");
    else
      With<ConfigWin>([](ConfigWin& w) { w.sw(1).Click(); });
    EXPECT_TRUE(Writes().empty()) << key;
    // The state keeps its 2000: neither the stored 1200 nor the 700 on the bar reaches it without
    // OK.
    EXPECT_EQ(app_->state().KanjiInterval, 2000) << key;
    EXPECT_FALSE(Loaded("ConfigWin")) << key;
  }
  Open({});
  With<ConfigWin>([](ConfigWin& w) { w.SetFocus(&w.sw(2)); });
  Do("key Enter");
  // Unlike the other two ways tried above, asking for help leaves the window open.
  EXPECT_TRUE(Loaded("ConfigWin"));
  EXPECT_EQ(Lines({"help"}), std::vector<std::string>{"help speed"});  // the speed section
  EXPECT_TRUE(Writes().empty());
}

// ---------------------------------------------------------------- pictures

// Writes a picture of every screen: into $ZBX_SHOTS_DIR when it is set (docs/screens is made
// so), else into a temporary folder; each must come out.
TEST_F(PlayerScreensTest, Screenshots) {
  const char* env = std::getenv("ZBX_SHOTS_DIR");
  // A variable that is set but empty counts as unset, so pictures do not land in the current
  // folder.
  const fs::path out = env != nullptr && *env != '\0' ? fs::path(env) : dir_.path() / "shots";
  fs::create_directories(out);
  auto shot = [&](const std::string& name) {
    // Parks the pointer in the bottom right corner, so it is at the same place in each picture.
    Do("move 639 479");
    Do("shot " + (out / name).string());
    // Just the existence of the file is tested; what the picture shows is not compared with
    // anything.
    EXPECT_TRUE(fs::exists(out / name)) << name;
  };
  GameState three = Grade3(dir_.path(), {"たろう", "はなこ", "ゆき"}, 19);
  three.PlayerLevels = {3, 12, 0};
  Start(three, ShowMainMenu);
  shot("main-menu.png");

  GameState some = three;
  some.CurrentPlayer = 0;
  some.HiScores = {1250, 30250, 80, 0, 7};
  some.PlayerScores[0] = {1250, 120, 80, 0};
  Start(some, ShowSecMenu);
  shot("sec-menu-20-levels.png");
  // The same players and scores are shown again with LevelNum 9, which switches to the roomier
  // layout for ten levels.
  some.LevelNum = 9;
  Start(some, ShowSecMenu);
  shot("sec-menu-10-levels.png");

  Start(three, ShowNameInput);
  for (int i : {1, 2}) {
    const Point p = KeyPoint(0, i);
    ClickClient(p.x, p.y);
  }
  shot("name-input.png");
  Do("key Home");
  Do("key Right");
  shot("name-input-katakana.png");

  Start(Grade3(dir_.path(), TenNames()), ShowNameInput);
  ClickClient(KeyPoint(2, 0).x, KeyPoint(2, 0).y);
  // Both replies are queued before ESC, so the picture shows the screen in deletion mode with its
  // names in black.
  Do("answer Yes");
  Do("answer OK");
  Do("key Esc");
  shot("name-input-deletion.png");

  Start(three, [](GameContext& ctx) { ctx.ui().PostTask([&ctx] { ShowConfigWin(ctx); }); });
  Do("wait 10");
  shot("config-win.png");
}

}  // namespace
}  // namespace zbx
