#pragma once

#include <array>
#include <string>

#include "game/core/game_context.h"
#include "shell/controls/image_control.h"
#include "shell/controls/label.h"
#include "shell/controls/picture_box.h"
#include "shell/window/window.h"

namespace zbx {

// The new-player screen: a kana keyboard (hiragana or katakana) to type a name of up to four
// characters, and with ten players registered the choice of one to delete and replace.
class NameInput : public Window {
 public:
  NameInput(Ui& ui, GameContext& ctx);

  void OnLoad() override;
  void OnActivate() override;
  void OnKeyDown(KeyEvent& e) override;
  void OnMouseMove(const MouseEvent& e) override;
  void DumpState(StateWriter& out) const override;

  // Top-left pixel of the cursor mark for a keyboard column and row.
  static Point CursorMarkAt(int column, int row);
  // Left and top of keyboard row i (0..19).
  static Point RowOrigin(int row);
  // Draws a plate with cut corners.
  static void DrawPlate(Canvas& c, int left, int top, int w, int h, Color fill, Color edge);

  int kana_mode() const { return kana_mode_; }
  int cursor_column() const { return cursor_column_; }
  int cursor_row() const { return cursor_row_; }
  // The name typed so far.
  std::string TypedName() const;
  bool deletion_mode() const { return ctx_.state().RecPlayerNum == 11; }

 private:
  void DrawFrames();
  void DrawKeys();
  void DrawNameBox();
  void DrawButtons();
  void DrawToggle();
  void DrawToggleHalves(bool at_load);
  void DrawPlayerList(Color name_color);
  void DrawCursorMark(bool on);
  void MoveCursor(int dcolumn, int drow);

  void AppendKey(int row, int column);
  void TypeUnderCursor();
  void ToggleDown();
  void ToggleUp();
  void Backspace();
  void Finish();
  void Decide();
  void DrawDecideButton();
  void Register();
  void TellAlreadyRegistered();
  void TellPlayersChanged();
  void OfferDeletion();
  void Replace(int slot);
  void HelpDown();
  void HelpUp();
  void Leave();
  void CreateRecordFile(int slot);
  double Pt(double size) const { return size * ctx_.state().FontScale; }

  GameContext& ctx_;
  // Message boxes and the help viewer are windows here: only the first activation is the
  // screen's own.
  bool activated_ = false;
  std::array<ImageControl, 20> image1_;
  ImageControl image3_;
  std::array<ImageControl, 2> image2_;
  Label label1_;
  std::array<ImageControl, 10> recorded_box_;
  PictureBox sw_help_;
  // "けってい": registers the typed name, as ESC does. "おわる" is the word that ends the game
  // everywhere else, so pupils did not dare press it with a name typed.
  ImageControl decide_;

  int kana_mode_ = 0;
  int cursor_column_ = 0;
  int cursor_row_ = 0;
  Point cursor_mark_{18, 28};
  std::string new_name_;
};

}  // namespace zbx
