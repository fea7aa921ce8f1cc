// The opening screen's load (the program's start-up), grade selection and loading, shut-down.
#include <array>
#include <exception>
#include <filesystem>
#include <string>

#include "game/players/grade_registry.h"
#include "game/players/player_records.h"
#include "game/players/stored_number.h"
#include "game/startup/display_mode_search.h"
#include "game/startup/opening.h"
#include "game/ui/game_resources.h"
#include "game/ui/help_topics.h"
#include "shell/files/atomic_rewrite.h"
#include "shell/picture/bmp_picture.h"
#include "shell/window/ui.h"

namespace zbx {

namespace {

constexpr std::array<const char*, kGradeCount> kTitlePrefixes = {
    "ズブリクス：小一用", "ズブリクス：小二用", "ズブリクス：小三用",
    "ズブリクス：小四用", "ズブリクス：小五用", "ズブリクス：小六用"};

// "LastUse" names a grade; any other value names none.
constexpr StoredNumberRule kLastUseRule{0, 0, kGradeCount, /*default_when_out_of_range=*/true};

constexpr const char* kInstallErrorText =
    "ルートディレクトリにインストールされています\n"
    "専用ディレクトリを作成のうえインストールして下さい\n\n"
    "終了します！";

constexpr const char* kNoGradeText =
    "出題プログラムがまだセットアップされていません。\n"
    "\n"
    "このプログラムを一度終了させて、希望する学年の\n"
    "出題セットアッププログラムを実行してから再起動\n"
    "してください。\n"
    "\n"
    "    小一用：　Q1_INST.EXE\n"
    "    小二用：　Q2_INST.EXE\n"
    "    小三用：　Q3_INST.EXE\n"
    "    小四用：　Q4_INST.EXE\n"
    "    小五用：　Q5_INST.EXE\n"
    "    小六用：　Q6_INST.EXE\n"
    "\n"
    "ズブリクスは本体プログラムだけでは実行\n"
    "できません。";

// A pointer from a picture whose magenta pixels are transparent.
PointerImage PointerFromPicture(const Surface& s, int hot_x, int hot_y) {
  PointerImage image{s.width(), s.height(), hot_x, hot_y, {}};
  for (uint32_t p : s.pixels()) image.argb.push_back(p == 0xFF00FF ? 0 : 0xFF000000 | p);
  return image;
}

// A step of the start-up that may fail without stopping it. A settings store that cannot be
// used is no such failure: skipping it would hide every player, so it is told and ends the game.
template <class F>
void Skippable(F&& step) {
  try {
    step();
  } catch (const SettingsError&) {
    throw;
  } catch (const std::exception&) {
  }
}

}  // namespace

Opening::Opening(Ui& ui, GameContext& game)
    : Window(ui, "Opening"),
      game_(game),
      gs_(game.state()),
      ShugoPic(*this),
      PanelBasePic(*this),
      GakunenDisp(*this),
      MaskBmp(*this),
      DispBmp(*this),
      SaveBmp(*this),
      DummyLabel(*this),
      GakunenSw{ImageControl(*this), ImageControl(*this), ImageControl(*this),
                ImageControl(*this), ImageControl(*this), ImageControl(*this)},
      grade_balls_{ImageControl(*this), ImageControl(*this), ImageControl(*this),
                   ImageControl(*this), ImageControl(*this), ImageControl(*this)},
      MainSw{ImageControl(*this), ImageControl(*this)},
      ComSw{ImageControl(*this), ImageControl(*this), ImageControl(*this)},
      Timer1(*this) {
  game.set_opening(this);
}

void Opening::OnLoad() {
  SetHelpTopic(help_topics::kOpening);
  // The form as designed.
  SetCaption("ズブリクスオープニング");
  SetBorderStyle(BorderStyle::kFixed);
  Move(0, 0, 640, 480);
  SetBackColor(0xC0C0C0);
  SetKeyPreview(true);
  for (PictureBox* p : {&ShugoPic, &PanelBasePic, &GakunenDisp, &MaskBmp, &DispBmp, &SaveBmp})
    p->SetVisible(false);
  ShugoPic.Move(0, 0, 192, 26);
  PanelBasePic.Move(0, 0, 10, 380);
  GakunenDisp.Move(0, 0, 192, 384);
  MaskBmp.Move(0, 0, 60, 50);
  DispBmp.Move(0, 0, 60, 50);
  SaveBmp.Move(0, 0, 62, 52);
  // Hidden boxes never paint: give their surfaces the boxes' size now.
  for (PictureBox* p : {&ShugoPic, &PanelBasePic, &GakunenDisp, &MaskBmp, &DispBmp, &SaveBmp})
    p->Resized();
  DummyLabel.SetVisible(false);
  DummyLabel.SetAutoSize(true);
  form_picture_ = LoadResourcePicture(pictures::kOpeningTile);
  locked_pointer_ = PointerFromPicture(LoadResourcePicture(pictures::kLockedPointer), 16, 16);
  Timer1.SetInterval(200);
  Timer1.on_tick = [this] { Tick(); };
  WireButtons();

  loading_ = true;
  StartUp();
  loading_ = false;
  // The activation that showing the form brought runs once the load is over.
  if (activate_pending_ && active()) Activated();
  activate_pending_ = false;
}

void Opening::StartUp() {
  SetPointer(PointerShape::kHourglass);
  Timer1.SetEnabled(false);
  gs_.CurrentLevel = 0;
  gs_.InstalledGradeCount = 0;
  if (!CheckInstallation()) ui().End();
  game_.platform().help().SetHelpFile(gs_.AppDir + "ZBRX32.HLP");
  TakeOverDisplay();
  LoadPictures();
  gs_.ShadowColor = game_.platform().desktop().ButtonShadowColor();
  gs_.HighlightColor = game_.platform().desktop().ButtonHighlightColor();
  Move(0, 0, 640, 480);
  gs_.FontScale = 15.0f / 15.0f;  // vertical twips per pixel / 15 at 96 dots per inch
  PanelLeft = 38;
  PanelTop = 125;
  PanelWidth = 553;
  PanelHeight = 220;
  if (game_.ReadSystem("ExePath", "UnInst") == "UnInst") game_.WriteSystem("ExePath", gs_.AppDir);

  Skippable([&] { ReadInstalledGrades(); });
  Skippable([&] { RemoveAbandonedTempFiles(); });
  Skippable([&] {
    const int32_t last = HoldStoredNumber(game_.ReadSystem("LastUse", "0"), kLastUseRule);
    gs_.CurrentGrade = static_cast<int16_t>(last != 0 ? last : FirstInstalledGrade());
  });
  Skippable([&] { DrawScreen(); });
  Show();
  if (gs_.CurrentGrade == 0) TellNoGradeAndEnd();
  RowSelection[kGradeRow] = static_cast<int16_t>(gs_.CurrentGrade - 1);
  Skippable([&] { LoadGradeSettings(); });
  SetPointer(PointerShape::kDefault);
  Skippable([&] { DrawEmblems(); });
  SelectGrade(gs_.CurrentGrade - 1);
  RowSelection[kCommandRow] = 0;
  gs_.FocusRow = kMainRow;
  Timer1.SetEnabled(true);
}

bool Opening::CheckInstallation() {
  const std::string& dir = game_.platform().app_dir();
  if (!dir.empty() && dir.back() != '/') {
    gs_.AppDir = dir + "/";
    return true;
  }
  game_.platform().MsgBox(kInstallErrorText, MsgBoxIcon::kStop, MsgBoxButtons::kOk,
                          "インストール・エラー");
  return false;
}

void Opening::TakeOverDisplay() {
  Desktop& desktop = game_.platform().desktop();
  if (desktop.TaskBarExists()) desktop.HideTaskBar();
  gs_.ScreenWidthPx = desktop.ScreenWidth();
  gs_.ScreenHeightPx = desktop.ScreenHeight();
  gs_.ScreenBits = desktop.ScreenBits();
  const DisplayModeSearch found =
      SearchDisplayModes([&](int k, DisplayMode* m) { return desktop.EnumDisplayMode(k, m); },
                         gs_.ScreenWidthPx, gs_.ScreenHeightPx, gs_.ScreenBits);
  gs_.DisplayModeRecord = {found.last_queried.bits, found.last_queried.width,
                           found.last_queried.height, 0};
  gs_.OriginalModeIndex = found.original_mode_index;
  if (!found.found_low_res) return;
  gs_.LowResModeIndex = found.low_res_mode_index;
  gs_.ModeSwitched = kTrue;
  DisplayMode mode;
  if (!desktop.EnumDisplayMode(gs_.LowResModeIndex, &mode)) return;
  gs_.DisplayModeRecord = {mode.bits, mode.width, mode.height, kDisplayFieldsMask};
  desktop.ChangeDisplayMode(mode);
}

void Opening::LoadPictures() {
  ShugoPic.SetPicture(LoadResourcePicture(pictures::kButtonFaces));
  PanelBasePic.SetPicture(LoadResourcePicture(pictures::kPanelGradient));
  GakunenDisp.SetPicture(LoadResourcePicture(pictures::kGradeEmblems));
  MaskBmp.SetPicture(LoadResourcePicture(pictures::kSaucerMask));
  DispBmp.SetPicture(LoadResourcePicture(pictures::kSaucerImage));
}

void Opening::ReadInstalledGrades() {
  for (int n = 1; n <= kGradeCount; ++n) {
    const std::string value = game_.ReadSystem("K" + std::to_string(n) + "SET", "0");
    const bool installed = ParseStoredNumber(value).value_or(0) != 0;
    gs_.GradeInstalled[static_cast<size_t>(n - 1)] = installed ? kTrue : kFalse;
    if (installed) ++gs_.InstalledGradeCount;
  }
}

// A grade that is set up, for a "LastUse" that names none (absent, damaged or 0 while a
// grade's set-up ran): the game starts there instead of saying no set-up ever ran.
int Opening::FirstInstalledGrade() const {
  for (int n = 1; n <= kGradeCount; ++n)
    if (gs_.GradeInstalled[static_cast<size_t>(n - 1)] != kFalse) return n;
  return 0;
}

// Temporary files of record rewrites that a killed game left in the grade folders.
void Opening::RemoveAbandonedTempFiles() {
  for (int n = 1; n <= kGradeCount; ++n)
    RemoveAbandonedRewriteTemps(std::filesystem::path(gs_.AppDir) / GradeSectionName(n));
}

void Opening::TellNoGradeAndEnd() {
  MainSw[0].SetEnabled(false);
  MainSw[1].SetEnabled(false);
  game_.platform().MsgBox(kNoGradeText, MsgBoxIcon::kInformation, MsgBoxButtons::kOk,
                          "出題セットアップの実行．．．");
  Unload();
  ShutDown();  // Unload runs it; this is only reached if the unload did not end the program
}

void Opening::SelectGrade(int index) {
  if (index < 0 || index >= kGradeCount) return;
  const int grade = index + 1;
  gs_.TitlePrefix = kTitlePrefixes[static_cast<size_t>(index)];
  SetCaption(gs_.TitlePrefix);
  gs_.GradeSection = GradeSectionName(grade);
}

void Opening::LoadGradeSettings() {
  if (gs_.CurrentGrade == 0) return;
  game_.WriteSystem("LastUse", std::to_string(gs_.CurrentGrade));
  gs_.GradeSection = GradeSectionName(gs_.CurrentGrade);
  // One consistent picture: a registration another game commits meanwhile is seen whole or
  // not at all.
  SettingsTransaction snapshot(game_.settings(), SettingsTransactionKind::kRead);
  GradeRegistry reg(game_.settings(), game_.state().GradeSection);
  gs_.LevelNum = reg.LevelNum();
  gs_.KanjiInterval = reg.Speed();
  gs_.LastKanjiInterval = reg.HiSpeed(600);
  gs_.RecPlayerNum = reg.RecPlayerNum();
  for (int l = 0; l <= gs_.LevelNum; ++l) {
    gs_.HiScores[static_cast<size_t>(l)] = reg.HiScore(l);
    gs_.ChampNames[static_cast<size_t>(l)] = reg.Champ(l);
  }
  for (int i = 0; i < kMaxPlayers; ++i) {
    auto& scores = gs_.PlayerScores[static_cast<size_t>(i)];
    std::fill_n(scores.begin(), gs_.LevelNum + 1, int16_t{0});
    gs_.PlayerNames[static_cast<size_t>(i)] = reg.PlayerName(i);
    gs_.PlayerLevels[static_cast<size_t>(i)] = reg.PlayerLevel(i);
  }
  snapshot.Commit();
  if (gs_.RecPlayerNum != 0) {
    ShowMainButton0(true);
    LoadPlayerRecordFiles(gs_, game_.files());
  } else {
    ShowMainButton0(false);
  }
}

void Opening::ShowMainButton0(bool enabled) {
  MainSw[0].SetEnabled(enabled);
  DrawMainButton(0);
  RowSelection[kMainRow] = enabled ? 0 : 1;
  DrawButtonState(kMainRow, kMarkerOn, RowSelection[kMainRow]);
  DrawButtonState(kMainRow, kMarkerOff, 1 - RowSelection[kMainRow]);
}

void Opening::OnQueryUnload(UnloadMode mode, bool* cancel) { ShutDown(); }

void Opening::ShutDown() {
  Hide();
  Desktop& desktop = game_.platform().desktop();
  DisplayMode mode;
  if (gs_.ModeSwitched != kFalse && desktop.EnumDisplayMode(gs_.OriginalModeIndex, &mode)) {
    mode.width = gs_.ScreenWidthPx;
    mode.height = gs_.ScreenHeightPx;
    gs_.DisplayModeRecord = {mode.bits, mode.width, mode.height, kDisplayFieldsMask};
    desktop.ChangeDisplayMode(mode);
  }
  if (desktop.TaskBarExists()) desktop.ShowTaskBar();
  ui().End();
}

void Opening::DumpOpening(StateWriter& out) const {
  out.PutText("opening.caption", caption());
  out.Put("opening.left", left());
  out.Put("opening.top", top());
  out.Put("RowSelection", std::to_string(RowSelection[0]) + "," + std::to_string(RowSelection[1]) +
                              "," + std::to_string(RowSelection[2]));
  out.Put("MainSw0.enabled", MainSw[0].enabled());
  out.Put("MainSw1.enabled", MainSw[1].enabled());
  out.Put("Timer1.enabled", Timer1.enabled());
  out.Put("Sprite", std::to_string(SpriteX) + "," + std::to_string(SpriteY));
  out.Put("SpriteMovingLeft", SpriteMovingLeft);
  out.Put("SpriteMovingDown", SpriteMovingDown);
}

}  // namespace zbx
