#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "component/loader.h"
#include "game/stage/dispatch_field.h"
#include "game/stage/play_panels.h"
#include "game/stage/play_stage.h"
#include "shell/app/platform.h"
#include "shell/controls/command_button.h"
#include "shell/controls/hosted_view.h"
#include "shell/controls/image_control.h"
#include "shell/controls/picture_box.h"
#include "shell/controlsite/hosted_control.h"
#include "shell/files/files.h"
#include "shell/random/random_source.h"
#include "shell/sound/sound_player.h"
#include "shell/window/timer.h"
#include "shell/window/window.h"

namespace zbx {

// What the play screen needs from the program around it.
struct PlayRoomContext {
  Platform* platform = nullptr;
  std::function<void(int id, SoundMode mode)> play_sound;
  RandomSource* random = nullptr;
  StageRecords* records = nullptr;
  // Keeps `records` alive as long as the screen when the screen is its only user.
  std::shared_ptr<StageRecords> records_owner;
  ModuleLoader* loader = nullptr;
  // File access for the question set (the screen's own when null).
  Files* files = nullptr;
  // The program directory (AppDir) holding the grade folders.
  std::filesystem::path app_dir;
  // Creates the two controls with their stored state: the overlay placed in `overlay_view`,
  // the archive without a view. Throws when they cannot be had.
  std::function<void(ModuleLoader& loader, HostedView& overlay_view,
                     std::unique_ptr<HostedControl>* overlay,
                     std::unique_ptr<HostedControl>* archive)>
      create_controls;
  // The screens the play screen leads to; each is called with the play screen still loaded.
  std::function<void()> show_speed_settings;  // modal; none: the timers restart at once
  std::function<void()> show_player_select;
  std::function<void()> show_opening;
  std::function<void()> end_program;  // closes the opening screen
};

// The play screen `PlayRoom`.
class PlayRoom final : public Window, private StageView {
 public:
  PlayRoom(Ui& ui, PlayRoomContext context);
  ~PlayRoom() override;

  void OnLoad() override;
  void OnActivate() override;
  void OnKeyDown(KeyEvent& e) override;
  void DumpState(StateWriter& out) const override;

  PlayStage& stage() { return *stage_; }
  HostedView& overlay_view() { return overlay_view_; }
  CommandButton& ok_button() { return sw_ok_; }
  PictureBox& name_plate() { return name_plate_; }
  Timer& timer1() { return timer1_; }
  Timer& timer2() { return timer2_; }

 private:
  // StageView.
  void DrawStaticPanels() override { panels_->DrawStatic(); }
  void DrawLevelNumber() override;
  void DrawScorePanel(int v) override;
  void ClearQuestionPanel(bool with_bar) override;
  void ShowQuestion(const QuestionEntry& entry) override;
  void FillEnergyBar(int x1, int x2, Color color) override;
  void DrawButtonFace(ButtonLook look, int button) override;
  void RepaintScreen() override { Refresh(); }
  void SetTimer1(int ms) override { timer1_.SetInterval(ms); }
  void SetTimer2(int ms) override { timer2_.SetInterval(ms); }
  void SetButtonsEnabled(bool on) override;
  void MovePointerToCorner() override;
  void PlaySound(int id, SoundMode mode) override;
  void MessageBox(std::string_view text, MsgBoxIcon icon, std::string_view title) override;
  void MessageBoxWithLarge(std::string_view text, MsgBoxIcon icon, std::string_view title,
                           const std::vector<std::string>& large) override;
  void PrepareNamePlate(const std::string& name) override;
  void ShowNamePlate() override;
  void PresentOkButton() override;
  void OpenSpeedSettings() override;
  void SendHelpKey() override;
  void GoToPlayerSelect() override;
  void EndProgram() override;
  void BackToOpening() override;

  // Runs a step of the game; a failure ends the program with its message.
  void Guarded(const std::function<void()>& step);
  PanelValues Values() const;
  void SetUpControls();

  PlayRoomContext ctx_;
  Surface faces_;    // ShugoPic
  Surface texture_;  // PanelBasePic
  Surface plate_;    // NamePlate's own picture
  std::unique_ptr<PlayPanels> panels_;
  HostedView overlay_view_;
  std::array<std::unique_ptr<ImageControl>, 5> sw_;
  // Hot spots over the labels under the buttons ("スタ－ト", "設　定", ...): pupils click the
  // word, so it presses its button.
  std::array<std::unique_ptr<ImageControl>, 5> label_sw_;
  CommandButton sw_ok_;
  PictureBox name_plate_;
  Timer timer1_;
  Timer timer2_;
  std::unique_ptr<HostedControl> overlay_;
  std::unique_ptr<HostedControl> archive_;
  std::unique_ptr<DispatchField> field_;
  std::unique_ptr<DispatchArchive> archive_files_;
  std::unique_ptr<PlayStage> stage_;
  Files files_;
};

}  // namespace zbx
