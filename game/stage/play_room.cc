/*
 * Runs the play window: it builds the controls and the stage, turns mouse, key and timer events
 * into calls on the stage, and carries out the drawing, sounds, boxes and screen changes the stage
 * asks for through StageView. OnLoad has to come first, because it creates the panels and the
 * stage that the handlers use. Handlers enter the stage through Guarded, so a failure there ends
 * the program with a message.
 */
#include "game/stage/play_room.h"

#include <exception>

#include "game/ui/game_resources.h"
#include "game/ui/help_topics.h"
#include "shell/display/key_codes.h"
#include "shell/picture/bmp_picture.h"
#include "shell/window/ui.h"

namespace zbx {
namespace {

constexpr int kButtonFaces = pictures::kButtonFaces;
constexpr int kNamePlatePicture = pictures::kNamePlate;
constexpr int kPanelPicture = pictures::kPlayPanel;

// A program picture, or a plain w x h surface of `fill` when it is missing.
Surface Picture(int id, int w, int h, uint32_t fill) {
  Surface s = LoadResourcePicture(id);
  return s.width() > 0 ? s : Surface(w, h, fill);
}

}  // namespace

// The context is moved into ctx_ first, so the initialiser of files_ must read ctx_ and not the
// parameter.
PlayRoom::PlayRoom(Ui& ui, PlayRoomContext context)
    : Window(ui, "PlayRoom"),
      ctx_(std::move(context)),
      overlay_view_(*this),
      sw_ok_(*this),
      name_plate_(*this),
      timer1_(*this),
      timer2_(*this),
      files_(ctx_.app_dir, ctx_.platform != nullptr ? ctx_.platform->trace() : nullptr) {
  for (auto& sw : sw_) sw = std::make_unique<ImageControl>(*this);
  for (auto& sw : label_sw_) sw = std::make_unique<ImageControl>(*this);
}

// The explicit resets also matter for files_: it is declared last and would otherwise be destroyed
// before the stage, whose question loader can hold a pointer to it.
PlayRoom::~PlayRoom() {
  // The stage and the field call the controls; they go first, then the controls (the archive
  // deletes its temporary files), then the view they paint into.
  stage_.reset();
  field_.reset();
  archive_files_.reset();
  overlay_.reset();
  archive_.reset();
}

void PlayRoom::OnLoad() {
  SetHelpTopic(help_topics::kPlay);
  faces_ = Picture(kButtonFaces, 192, 26, 0xC0C0C0);
  texture_ = Picture(kPanelPicture, 10, 380, 0xC0C0C0);
  plate_ = Picture(kNamePlatePicture, 126, 40, 0x000080);
  SetBorderStyle(BorderStyle::kNone);
  SetCaption("MainRoom");
  SetSize(640, 480);
  CenterOnScreen();
  SetBackColor(RGB(192, 192, 192));
  SetKeyPreview(true);
  panels_ = std::make_unique<PlayPanels>(canvas(), texture_, faces_);
  SetUpControls();
  // The order follows the dependencies: the dispatch objects wrap the two controls, and the stage
  // works on the dispatch objects.
  Guarded([this] {
    ctx_.create_controls(*ctx_.loader, overlay_view_, &overlay_, &archive_);
    field_ = std::make_unique<DispatchField>(*overlay_);
    archive_files_ = std::make_unique<DispatchArchive>(*archive_);
    const std::filesystem::path app_dir = ctx_.app_dir;
    StageRecords* records = ctx_.records;
    const Files* files = ctx_.files != nullptr ? ctx_.files : &files_;
    // The question loader asks the records for grade and last level on each call, while the kanji
    // sheet path is fixed here for the current grade.
    stage_ = std::make_unique<PlayStage>(
        *field_, *archive_files_, static_cast<StageView&>(*this), *ctx_.records, *ctx_.random,
        [files, app_dir, records] {
          return LoadQuestionSet(*files, app_dir, records->Grade(), records->LevelNum());
        },
        KanjiSheetPath(app_dir, records->Grade()).string());
    stage_->Load();
  });
}

void PlayRoom::SetUpControls() {
  overlay_view_.Move(4, 92, 544, 0);
  overlay_view_.SetVisible(false);
  for (int i = 0; i < 5; ++i) {
    ImageControl& sw = *sw_[i];
    sw.Move(PlayPanels::kButtonLeft, PlayPanels::kButtonTops[i], 64, 24);
    sw.on_mouse_down = [this, i](const MouseEvent&) {
      Guarded([this, i] { stage_->ButtonMouseDown(i); });
    };
    sw.on_mouse_move = [this, i](const MouseEvent& e) {
      Guarded([this, i, e] { stage_->ButtonMouseMove(i, e.button, e.x, e.y); });
    };
    sw.on_mouse_up = [this, i](const MouseEvent& e) {
      Guarded([this, i, e] { stage_->ButtonMouseUp(i, e.x, e.y); });
    };
    ImageControl& label = *label_sw_[i];
    // The label starts one pixel below its 24-pixel button: button 1 covers rows 284 to 307, its
    // label 309 to 324, and the next button starts at 332.
    label.Move(PlayPanels::kButtonLeft, PlayPanels::kButtonTops[i] + 25, 64, 16);
    auto inside = [&label](const MouseEvent& e) {
      return e.x >= 0 && e.y >= 0 && e.x < label.width() && e.y < label.height();
    };
    label.on_mouse_down = sw.on_mouse_down;
    // Coordinates are relative to the label here, so the label does its own hit test and passes
    // the stage only the result, not a position that would be measured against the button.
    label.on_mouse_move = [this, i, inside](const MouseEvent& e) {
      Guarded([&] { stage_->ButtonPointerMove(i, e.button, inside(e)); });
    };
    label.on_mouse_up = [this, i, inside](const MouseEvent& e) {
      Guarded([&] { stage_->ButtonRelease(i, inside(e)); });
    };
  }
  sw_ok_.SetCaption("やったね！　オープニングにもどります");
  // Parked outside the 640 x 480 window until PresentOkButton moves it in.
  sw_ok_.Move(800, 500, 220, 36);
  sw_ok_.SetFont("ＭＳ Ｐ明朝", 9, false);
  sw_ok_.on_click = [this] { Guarded([this] { stage_->OkClicked(); }); };
  name_plate_.Move(0, 0, 126, 40);
  name_plate_.SetPicture(plate_);
  name_plate_.SetVisible(false);
  timer1_.on_tick = [this] { Guarded([this] { stage_->Timer1Tick(); }); };
  timer2_.on_tick = [this] { Guarded([this] { stage_->Timer2Tick(); }); };
  timer1_.SetEnabled(true);
}

// Each activation puts both timers back to 100, whatever interval the stage had set through
// SetTimer1 or SetTimer2.
void PlayRoom::OnActivate() {
  timer1_.SetInterval(100);
  timer2_.SetInterval(100);
  timer1_.SetEnabled(true);
  timer2_.SetEnabled(true);
  SetPointer(PointerShape::kDefault);
}

void PlayRoom::OnKeyDown(KeyEvent& e) {
  if (!stage_) return;
  bool used = false;
  Guarded([&] { used = stage_->KeyDown(e.key_code, e.shift); });
  if (used) e.key_code = 0;
}

void PlayRoom::DumpState(StateWriter& out) const {
  if (stage_) stage_->DumpState(out);
}

// The step runs before this returns, so callers may capture locals by reference. ProgramEnded
// passes through untouched; otherwise a requested end could be reported as a failure. Without a
// platform the message is skipped, but the program still ends.
void PlayRoom::Guarded(const std::function<void()>& step) {
  try {
    step();
  } catch (const ProgramEnded&) {
    throw;
  } catch (const std::exception& e) {
    // The play screen handles no failure: say what happened and end the program.
    ui().ComposeNow();
    if (ctx_.platform != nullptr) ctx_.platform->MsgBox(e.what(), MsgBoxIcon::kStop);
    ui().End();
  }
}

PanelValues PlayRoom::Values() const {
  const StageRecords& r = *ctx_.records;
  PanelValues v;
  v.level = r.CurrentLevel();
  // LevelNum is the last valid level, not a count: with 19, levels 0 to 19 have records. For level
  // 20 the scores stay 0 and the champion empty.
  if (v.level >= 0 && v.level <= r.LevelNum()) {
    v.hi_score = r.HiScore(v.level);
    v.champ = r.ChampName(v.level);
    v.player_best = r.PlayerBest(v.level);
  }
  v.player = r.PlayerName();
  return v;
}

void PlayRoom::DrawLevelNumber() {
  panels_->DrawLevelNumber(ctx_.records->CurrentLevel());
  Invalidate();
}

void PlayRoom::DrawScorePanel(int v) {
  panels_->DrawScorePanel(v, Values());
  Invalidate();
}

void PlayRoom::ClearQuestionPanel(bool with_bar) {
  panels_->ClearQuestionPanel(with_bar);
  Refresh();
}

void PlayRoom::ShowQuestion(const QuestionEntry& entry) {
  panels_->ShowQuestion(entry);
  Invalidate();
}

void PlayRoom::FillEnergyBar(int x1, int x2, Color color) {
  panels_->FillEnergyBar(x1, x2, color);
  Invalidate();
}

void PlayRoom::DrawButtonFace(ButtonLook look, int button) {
  panels_->DrawButtonFace(look, button);
  Refresh();
}

void PlayRoom::SetButtonsEnabled(bool on) {
  for (auto& sw : sw_) sw->SetEnabled(on);
  for (auto& sw : label_sw_) sw->SetEnabled(on);
}

void PlayRoom::MovePointerToCorner() { ui().SetPointerPos(width() - 16, height() - 16); }

void PlayRoom::PlaySound(int id, SoundMode mode) {
  if (ctx_.play_sound) ctx_.play_sound(id, mode);
}

void PlayRoom::MessageBox(std::string_view text, MsgBoxIcon icon, std::string_view title) {
  ctx_.platform->MsgBox(text, icon, MsgBoxButtons::kOk, title);
}

void PlayRoom::MessageBoxWithLarge(std::string_view text, MsgBoxIcon icon, std::string_view title,
                                   const std::vector<std::string>& large) {
  ctx_.platform->MsgBox(
      MessageBoxRequest{std::string(text), icon, MsgBoxButtons::kOk, std::string(title), large});
}

void PlayRoom::PrepareNamePlate(const std::string& name) {
  Canvas& c = name_plate_.canvas();
  c.Cls();
  c.SetFont("ＭＳ 明朝", 18, true);
  const int w = c.TextWidth(name);
  // Centres the name: on the 126-pixel plate a 72-pixel name starts at 63 - 36 = 27. White goes at
  // 27, teal two pixels further right and down, and green last at 28, so that it covers the middle
  // and leaves the other two as light and dark edges.
  const int x0 = name_plate_.width() / 2 - w / 2;
  c.DrawText(x0, 6, name, RGB(255, 255, 255));
  c.DrawText(x0 + 2, 8, name, RGB(0, 128, 128));
  c.DrawText(x0 + 1, 7, name, RGB(0, 255, 0));
  c.Changed();
}

void PlayRoom::ShowNamePlate() {
  name_plate_.Move(212, 324);
  name_plate_.SetVisible(true);
}

void PlayRoom::PresentOkButton() {
  sw_ok_.SetDefault(true);
  sw_ok_.Move(165, 410);
  sw_ok_.SetFocus();
}

// Both timers stop before the dialog opens. If timer1_ is enabled again afterwards, an activation
// has already restarted them and the check below does nothing.
void PlayRoom::OpenSpeedSettings() {
  timer1_.SetEnabled(false);
  timer2_.SetEnabled(false);
  if (ctx_.show_speed_settings) ctx_.show_speed_settings();
  // Closing the dialog activates the screen again, which restarts the timers; without a
  // dialog nothing would.
  if (!timer1_.enabled() && active()) OnActivate();
}

void PlayRoom::SendHelpKey() { ui().SendKey(kKeyF1); }

void PlayRoom::GoToPlayerSelect() {
  SetPointer(PointerShape::kHourglass);
  if (ctx_.show_player_select) ctx_.show_player_select();
  Unload();
}

// Unlike the other two ways out, this unloads the window before its callback runs. ctx_ is still
// read after Unload, so the window object has to outlast that call.
void PlayRoom::EndProgram() {
  Hide();
  Unload();
  if (ctx_.end_program) ctx_.end_program();
}

void PlayRoom::BackToOpening() {
  Hide();
  if (ctx_.show_opening) ctx_.show_opening();
  Unload();
}

}  // namespace zbx
