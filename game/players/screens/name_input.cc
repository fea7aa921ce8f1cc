/*
 * Lets a new player spell a name on a drawn kana keyboard, then registers it or trades it for one
 * of ten registered players. OnLoad paints the form onto the canvas, and controls laid over that
 * painting turn clicks into calls; the keyboard reaches the same methods through OnKeyDown. The
 * text typed so far lives in the caption of label1_, behind a fixed prefix that the length checks
 * count too. Finish tests the name against the list in the shared game state before Register
 * passes it on to be stored. A RecPlayerNum of 11 marks that a player to delete is being chosen:
 * OfferDeletion opens that choice, and a later click ends it in Replace, which uses the new_name_
 * that Finish kept.
 */
#include "game/players/screens/name_input.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "game/players/player_name.h"
#include "game/players/player_records.h"
#include "game/players/player_registration.h"
#include "game/players/player_screens.h"
#include "game/players/registry_changes.h"
#include "game/players/screens/kana_table.h"
#include "game/players/screens/main_menu.h"
#include "game/ui/game_resources.h"
#include "game/ui/help_topics.h"
#include "game/ui/play_sound_effect.h"
#include "shell/display/input_event.h"
#include "shell/display/key_codes.h"
#include "shell/picture/bmp_picture.h"
#include "shell/text/utf8.h"
#include "shell/window/control_array.h"
#include "shell/window/ui.h"

namespace zbx {
namespace {

constexpr const char* kFormFont = "ＭＳ 明朝";
constexpr const char* kNamePrefix = "名前：";
// Must equal the number of characters in kNamePrefix. Length checks on the caption add it, while
// TypedName cuts the prefix off by its byte length, so changing the prefix alone would shift the
// four-character limit.
constexpr int kPrefixChars = 3;
constexpr int kMaxNameChars = 4;
// Colours are written blue, green, red from the high byte down, so 0xFF0000 is blue and 0x0000FF
// is red.
constexpr Color kBlue = 0xFF0000;
constexpr Color kRed = 0x0000FF;
constexpr Color kGrey = 0xC0C0C0;
constexpr Color kCleared = 0x80C0FF;
// The "けってい" plate, under the help button: the only free place on the screen.
constexpr int kDecideLeft = 485, kDecideTop = 428, kDecideWidth = 100, kDecideHeight = 25;
// The first five entries belong to hiragana and the last five to katakana; DrawToggleHalves splits
// them at index 5.
constexpr const char* kToggleText[10] = {"ひ", "ら", "が", "な", "▲", "▼", "カ", "タ", "カ", "ナ"};

// Counts characters rather than bytes, because a kana takes three bytes in UTF-8 and size() would
// exhaust the limit after one or two keys.
int CharCount(std::string_view s) { return static_cast<int>(CountUtf8Chars(s)); }

}  // namespace

NameInput::NameInput(Ui& ui, GameContext& ctx)
    : Window(ui, "NameInput"),
      ctx_(ctx),
      image1_(MakeControlArray<ImageControl, 20>(*this)),
      image3_(*this),
      image2_(MakeControlArray<ImageControl, 2>(*this)),
      label1_(*this),
      recorded_box_(MakeControlArray<ImageControl, 10>(*this)),
      sw_help_(*this),
      decide_(*this) {
  SetBorderStyle(BorderStyle::kFixed);
  SetKeyPreview(true);
  for (int i = 0; i < 20; ++i) {
    const Point o = RowOrigin(i);
    // One control covers a whole row of five keys: four steps of 36 pixels plus a last key 33
    // pixels wide make 177.
    image1_[i].Move(o.x, o.y, 177, 29);
    image1_[i].on_mouse_down = [this, i](const MouseEvent& e) {
      SetPointer(PointerShape::kHourglass);
      ctx_.PlaySoundEffect(kClickSound);
      // The caption includes the prefix, so the limit is 3 + 4 - 1 = 6: with three characters
      // typed one more fits, with four the click sounds but adds nothing. Dividing x by 36 gives
      // columns 0 to 4 (176 / 36 = 4), and the narrow gap right of a key counts as that key.
      if (CharCount(label1_.caption()) <= kPrefixChars + kMaxNameChars - 1) AppendKey(i, e.x / 36);
      SetPointer(PointerShape::kDefault);
    };
    image1_[i].on_mouse_up = [this](const MouseEvent&) { SetPointer(PointerShape::kDefault); };
  }
  image3_.Move(202, 72, 33, 240);
  image3_.on_mouse_down = [this](const MouseEvent&) { ToggleDown(); };
  image3_.on_mouse_up = [this](const MouseEvent&) { ToggleUp(); };
  image2_[0].Move(240, 380, 81, 42);
  image2_[1].Move(325, 380, 81, 42);
  image2_[0].on_click = [this] { Backspace(); };
  image2_[1].on_click = [this] { Finish(); };
  label1_.Move(50, 395);
  label1_.SetTransparent(true);
  label1_.SetAutoSize(true);
  // Stays hidden until the first activation, when OnActivate shows it together with the cursor
  // mark.
  label1_.SetVisible(false);
  for (int i = 0; i < 10; ++i) {
    recorded_box_[i].Move(458, 54 + 30 * i, 160, 26);
    // Disabled until OfferDeletion enables the boxes, so clicking the list does nothing during
    // ordinary typing.
    recorded_box_[i].SetEnabled(false);
    recorded_box_[i].on_click = [this, i] { Replace(i); };
  }
  sw_help_.Move(485, 380, 100, 45);
  sw_help_.on_mouse_down = [this](const MouseEvent&) { HelpDown(); };
  sw_help_.on_mouse_up = [this](const MouseEvent&) { HelpUp(); };
  // DrawPlate paints its edge at left + w and top + h inclusive, so the clickable area needs one
  // more pixel each way to cover the plate.
  decide_.Move(kDecideLeft, kDecideTop, kDecideWidth + 1, kDecideHeight + 1);
  decide_.on_click = [this] { Decide(); };
}

Point NameInput::RowOrigin(int row) {
  // Rows 0 to 9 form the left block and 10 to 19 the right one, at the same heights: row 12 starts
  // at x 245, y 25 + 34 * 2 = 93, level with row 2.
  if (row < 10) return {15, 25 + 34 * row};
  return {245, 25 + 34 * (row - 10)};
}

Point NameInput::CursorMarkAt(int column, int row) {
  // The column here runs 0 to 9 across both blocks, unlike the 0 to 4 of a keyboard row. The mark
  // sits 3 pixels inside the key's corner: column 0 gives x 18 for a key at 15, column 5 gives 180
  // + 68 = 248 for a key at 245.
  return {column <= 4 ? 36 * column + 18 : 36 * column + 68, 34 * row + 28};
}

// The plate reaches from left to left + w and from top to top + h, both included, so copying one
// takes w + 1 by h + 1 pixels. The four corner pixels are left as they were, and the pixel
// diagonally inside each takes the edge colour to close the outline.
void NameInput::DrawPlate(Canvas& c, int left, int top, int w, int h, Color fill, Color edge) {
  c.FilledBox(left + 1, top + 1, left + w - 1, top + h - 1, fill);
  c.Line(left, top + h - 2, left, top + 1, edge);
  c.Line(left + 2, top, left + w - 1, top, edge);
  c.Line(left + w, top + 2, left + w, top + h - 1, edge);
  c.Line(left + w - 2, top + h, left + 1, top + h, edge);
  c.PSet(left + 1, top + h - 1, edge);
  c.PSet(left + 1, top + 1, edge);
  c.PSet(left + w - 1, top + 1, edge);
  c.PSet(left + w - 1, top + h - 1, edge);
}

std::string NameInput::TypedName() const {
  const std::string& caption = label1_.caption();
  // A caption shorter than the prefix, as before DrawNameBox has set it, counts as no name; substr
  // would throw if asked to start past the end.
  return caption.size() >= std::string_view(kNamePrefix).size()
             ? caption.substr(std::string_view(kNamePrefix).size())
             : std::string();
}

// ---------------------------------------------------------------- drawing at load

void NameInput::OnLoad() {
  SetHelpTopic(help_topics::kNameInput);
  kana_mode_ = 0;
  Move(0, 0, 640, 480);
  CenterOnScreen();
  SetCaption(ctx_.state().TitlePrefix + "【新規プレーヤー登録】　");
  canvas().SetPicture(LoadResourcePicture(pictures::kNameInputTile));
  // Tiles the form with the 100 by 100 picture at its own top-left corner. This has to come before
  // the other drawing, which the copies would otherwise cover or repeat across the form.
  for (int y = 0; y <= 400; y += 100)
    for (int x = 0; x <= 600; x += 100) canvas().CopyFrom(x, y, 100, 100, canvas(), 0, 0);
  canvas().draw_width = 1;
  DrawFrames();
  DrawKeys();
  DrawNameBox();
  DrawButtons();
  DrawDecideButton();
  DrawToggle();
  // Grey names signal that the list cannot be clicked; OfferDeletion repaints them black when it
  // can.
  DrawPlayerList(ctx_.state().RecPlayerNum > 10 ? colors::kBlack : kGrey);
  Surface help = LoadResourcePicture(pictures::kHelpButton);
  sw_help_.SetPicture(help);
}

void NameInput::DrawFrames() {
  Canvas& c = canvas();
  c.Box(5, 15, 434, 437, colors::kWhite);
  c.Box(4, 14, 433, 436, colors::kButtonShadow);
  c.Box(9, 19, 428, 431, colors::kDarkShadow);
  c.Box(445, 15, 622, 362, colors::kWhite);
  c.Box(444, 14, 621, 361, colors::kButtonShadow);
  c.Box(449, 19, 616, 356, colors::kDarkShadow);
}

void NameInput::DrawKeys() {
  Canvas& c = canvas();
  DrawPlate(c, 15, 25, 32, 28, colors::kWhite, kBlue);
  // One key is drawn and then copied, first along row 0 and then as a whole 177-pixel strip to the
  // other rows. The captions follow in a separate pass, since a caption drawn earlier would be
  // copied onto the other keys.
  for (int j = 1; j < 5; ++j) c.CopyFrom(15 + 36 * j, 25, 33, 29, c, 15, 25);
  for (int i = 1; i < kKanaRows; ++i) {
    const Point o = RowOrigin(i);
    c.CopyFrom(o.x, o.y, 177, 29, c, 15, 25);
  }
  c.SetFont(kFormFont, Pt(14));
  for (int i = 0; i < kKanaRows; ++i) {
    const Point o = RowOrigin(i);
    for (int j = 0; j < kKanaColumns; ++j)
      c.DrawText(o.x + 36 * j + 6, o.y + 5, KanaCaption(i, j, kana_mode_), colors::kBlack);
  }
}

void NameInput::DrawNameBox() {
  Canvas& c = canvas();
  c.Box(45, 390, 201, 421, colors::kBlack);
  c.FilledBox(46, 391, 200, 420, colors::kWhite);
  c.SetFont(kFormFont, Pt(11), true);
  c.DrawText(55, 374, "（名前は４文字まで）", kRed);
  label1_.SetFont(kFormFont, Pt(16));
  // The prefix has to be in place before anything is typed, because AppendKey adds to the caption
  // and Backspace stops at the prefix length.
  label1_.SetCaption(kNamePrefix);
}

void NameInput::DrawButtons() {
  Canvas& c = canvas();
  DrawPlate(c, 240, 380, 80, 42, kGrey, kBlue);
  // Copied while the first plate is still blank, so the second button does not inherit its words.
  c.CopyFrom(325, 380, 81, 43, c, 240, 380);
  const std::pair<const char*, const char*> words[2] = {{"もどる", " BS"}, {"おわる", "ESC"}};
  for (int k = 0; k < 2; ++k) {
    const int x = k == 0 ? 240 : 325, y = 380;
    c.SetFont(kFormFont, Pt(16), true);
    c.DrawText(x + 10, y + 17, words[k].first, colors::kWhite);
    c.DrawText(x + 11, y + 18, words[k].first, kBlue);
    c.SetFont(kFormFont, Pt(10));
    c.DrawText(x + 55, y + 4, words[k].second, colors::kBlack);
  }
}

void NameInput::DrawDecideButton() {
  Canvas& c = canvas();
  DrawPlate(c, kDecideLeft, kDecideTop, kDecideWidth, kDecideHeight, kGrey, kBlue);
  c.SetFont(kFormFont, Pt(16), true);
  const char* word = "けってい";
  // The width is measured after the font is set, since it depends on it. A word 80 pixels wide
  // would start at 485 + (100 - 80) / 2 = 495.
  const int x = kDecideLeft + (kDecideWidth - c.TextWidth(word)) / 2;
  c.DrawText(x, kDecideTop + 1, word, colors::kWhite);
  c.DrawText(x + 1, kDecideTop + 2, word, kBlue);
}

void NameInput::DrawToggle() {
  Canvas& c = canvas();
  DrawPlate(c, 202, 72, 32, 240, kGrey, kBlue);
  c.SetFont(kFormFont, Pt(8));
  c.DrawText(204, 76, "HOME", colors::kBlack);
  DrawToggleHalves(true);
}

// The half of "ひらがな▲▼カタカナ" for the current mode raised, the other half flat (at load)
// or engraved (after a switch).
void NameInput::DrawToggleHalves(bool at_load) {
  Canvas& c = canvas();
  c.SetFont(kFormFont, Pt(16), true);
  for (int i = 0; i < 10; ++i) {
    // True for entries 0 to 4 in mode 0 and for 5 to 9 in mode 1. For entry 7 in mode 1 both
    // comparisons are false, so they are equal and the entry is raised.
    const bool active = (i < 5) == (kana_mode_ == 0);
    const char* ch = kToggleText[i];
    if (active) {
      c.DrawText(207, 96 + 20 * i, ch, colors::kWhite);
      c.DrawText(208, 97 + 20 * i, ch, kBlue);
    } else {
      // After a switch this half still shows its raised look, so the white highlight is
      // overpainted in grey and the blue face, one pixel further, in white. At load there is
      // nothing to cover.
      if (!at_load) c.DrawText(207, 96 + 20 * i, ch, kGrey);
      c.DrawText(208, 97 + 20 * i, ch, colors::kWhite);
    }
  }
}

void NameInput::DrawPlayerList(Color name_color) {
  Canvas& c = canvas();
  c.SetFont(kFormFont, Pt(16), true);
  c.DrawText(462, 27, "登録プレーヤー", kGrey);
  c.DrawText(460, 25, "登録プレーヤー", kBlue);
  for (int i = 0; i < 10; ++i)
    DrawPlate(c, 458, 54 + 30 * i, 150, 26, colors::kWhite, colors::kBlack);
  c.SetFont(kFormFont, Pt(16));
  for (int i = 0; i < 10; ++i)
    c.DrawText(484, 57 + 30 * i, ctx_.state().PlayerNames[i], name_color);
}

void NameInput::DrawCursorMark(bool on) {
  // Erasing paints plain white without restoring what was below, which works because the mark lies
  // on a key's white face.
  canvas().FilledBox(cursor_mark_.x, cursor_mark_.y, cursor_mark_.x + 4, cursor_mark_.y + 4,
                     on ? kRed : colors::kWhite);
}

// ---------------------------------------------------------------- events

void NameInput::OnActivate() {
  // Sets the flag and tests its former value in one step. Without the early return, closing a
  // message box would put the cursor back at the first key while the old mark stayed painted where
  // it was.
  if (std::exchange(activated_, true)) return;
  cursor_column_ = 0;
  cursor_row_ = 0;
  cursor_mark_ = CursorMarkAt(0, 0);
  DrawCursorMark(true);
  label1_.SetVisible(true);
  ctx_.platform().desktop().SetPointerPos(220, 65);
  SetPointer(PointerShape::kDefault);
}

void NameInput::OnKeyDown(KeyEvent& e) {
  switch (e.key_code) {
    case kKeyBack:
      Backspace();
      break;
    case kKeyReturn:
      TypeUnderCursor();
      break;
    case kKeyEscape:
      Finish();
      break;
    case kKeyHome:
      ToggleDown();
      // A key press has no separate release step here, so both halves of the mouse action run in
      // turn; ToggleUp then repaints the cursor mark.
      ToggleUp();
      break;
    case kKeyLeft:
      MoveCursor(-1, 0);
      break;
    case kKeyUp:
      MoveCursor(0, -1);
      break;
    case kKeyRight:
      MoveCursor(1, 0);
      break;
    case kKeyDown:
      MoveCursor(0, 1);
      break;
    default:
      return;
  }
  // Reached just for the keys handled above: clearing the code marks them as used, while the
  // default case returns with the code untouched.
  e.key_code = 0;
}

void NameInput::MoveCursor(int dcolumn, int drow) {
  if (!loaded()) return;
  DrawCursorMark(false);
  // Adding 10 before the remainder keeps the value from going negative: left from column 0 gives
  // (0 - 1 + 10) % 10 = 9. The mark must be erased before these fields change and drawn again
  // after.
  cursor_column_ = (cursor_column_ + dcolumn + 10) % 10;
  cursor_row_ = (cursor_row_ + drow + 10) % 10;
  cursor_mark_ = CursorMarkAt(cursor_column_, cursor_row_);
  DrawCursorMark(true);
}

void NameInput::OnMouseMove(const MouseEvent&) {
  SetPointer(PointerShape::kDefault);
  // Pins the screen to the top-left corner: wherever it was centred or dragged, the next mouse
  // move over it puts it back.
  if (top() != 0 || left() != 0) Move(0, 0);
}

void NameInput::AppendKey(int row, int column) {
  // Has no length check of its own; the mouse handler and TypeUnderCursor each test the limit
  // before calling.
  label1_.SetCaption(label1_.caption() + std::string(KanaCaption(row, column, kana_mode_)));
}

void NameInput::TypeUnderCursor() {
  const bool right = cursor_column_ > 4;
  // Turns the ten-column cursor into a keyboard row and column: cursor column 7, row 2 becomes row
  // 12, column 2. A full name gets the buzzer here, whereas a mouse click on a key gives the
  // ordinary click sound.
  const int row = right ? cursor_row_ + 10 : cursor_row_;
  const int column = right ? cursor_column_ - 5 : cursor_column_;
  if (CharCount(TypedName()) >= kMaxNameChars) {
    ctx_.sound().PlayFile(std::filesystem::path(ctx_.state().AppDir) / "Uge.wav");
    return;
  }
  ctx_.PlaySoundEffect(kClickSound);
  AppendKey(row, column);
}

void NameInput::ToggleDown() {
  ctx_.PlaySoundEffect(kClickSound);
  SetPointer(PointerShape::kHourglass);
  kana_mode_ = 1 - kana_mode_;
  DrawToggleHalves(false);
  Canvas& c = canvas();
  c.SetFont(kFormFont, Pt(16));
  for (int i = 0; i < kKanaRows; ++i) {
    const Point o = RowOrigin(i);
    for (int j = 0; j < kKanaColumns; ++j) {
      const int left = o.x + 36 * j, top = o.y;
      // The old caption must be wiped or the new kana would be drawn over it. The box stays inside
      // the key's edge but cuts into the cursor mark, which is why ToggleUp draws the mark again.
      c.FilledBox(left + 5, top + 5, left + 30, top + 26, colors::kWhite);
      c.DrawText(left + 6, top + 5, KanaCaption(i, j, kana_mode_), colors::kBlack);
    }
  }
  SetPointer(PointerShape::kDefault);
}

void NameInput::ToggleUp() {
  DrawCursorMark(true);
  SetPointer(PointerShape::kDefault);
}

void NameInput::Backspace() {
  ctx_.PlaySoundEffect(kClickSound);
  // Needs at least four characters, the prefix plus one typed, so the prefix itself is never
  // eaten. The click sounds either way.
  if (CharCount(label1_.caption()) >= kPrefixChars + 1) {
    std::string caption = label1_.caption();
    DropLastUtf8Char(caption);
    label1_.SetCaption(caption);
  }
}

void NameInput::Finish() {
  ctx_.PlaySoundEffect(kClickSound);
  SetPointer(PointerShape::kHourglass);
  GameState& s = ctx_.state();
  // With nothing typed the screen just closes: no message, no registration and no main menu.
  if (CharCount(label1_.caption()) < kPrefixChars + 1) {
    Leave();
    return;
  }
  new_name_ = TypedName();
  if (!IsSafePlayerName(new_name_)) {
    // The keyboard offers no such name; one that cannot name a record file is refused here.
    ctx_.platform().MsgBox("この名前は使えません。\nほかの名前にしてください。",
                           MsgBoxIcon::kExclamation, MsgBoxButtons::kOk, "登録インフォメーション");
    SetPointer(PointerShape::kDefault);
    return;
  }
  // Finishing again while a player to delete is being chosen starts the question anew (and a
  // count outside 0..10 from a damaged store must not index past the ten slots).
  s.RecPlayerNum = std::clamp(s.RecPlayerNum, int32_t{0}, int32_t{10});
  // Checks the list held in memory; a name stored by another game since then is caught later, in
  // Register.
  for (int i = 0; i < s.RecPlayerNum; ++i) {
    if (s.PlayerNames[i] == new_name_) {
      TellAlreadyRegistered();
      return;
    }
  }
  // The new player takes the slot after the last one: with three players that is slot 3, and the
  // count becomes 4. With ten it becomes 11, the value that deletion_mode tests for.
  s.CurrentPlayer = static_cast<int16_t>(s.RecPlayerNum);
  s.RecPlayerNum += 1;
  if (s.RecPlayerNum > 10) {
    OfferDeletion();
    return;
  }
  Register();
}

void NameInput::TellAlreadyRegistered() {
  ctx_.platform().MsgBox(
      "君はもう登録（とうろく）されてるよ！\nＯＫボタンをクリックするとはじまります。",
      MsgBoxIcon::kExclamation, MsgBoxButtons::kOk, "登録インフォメーション");
  ShowMainMenu(ctx_);
  Hide();
  Unload();
}

// Another game changed the players while this screen was open.
void NameInput::TellPlayersChanged() {
  ctx_.platform().MsgBox(
      "ほかのところでプレーヤーの登録がかわりました。\n"
      "もういちど、はじめからやりなおしてください。",
      MsgBoxIcon::kExclamation, MsgBoxButtons::kOk, "登録インフォメーション");
  Leave();
}

// Finishes as ESC does when a name is typed; with none there is nothing to register, so the
// buzzer says so and the pupil stays on the screen.
void NameInput::Decide() {
  if (TypedName().empty()) {
    ctx_.sound().PlayFile(std::filesystem::path(ctx_.state().AppDir) / "Uge.wav");
    return;
  }
  Finish();
}

void NameInput::OfferDeletion() {
  GameState& s = ctx_.state();
  const MsgBoxResult answer =
      ctx_.platform().MsgBox("これ以上登録できません！\n登録済みのプレーヤーを消しますか？",
                             MsgBoxIcon::kStop, MsgBoxButtons::kYesNo, "登録プレーヤーの削除確認");
  if (answer != MsgBoxResult::kYes) {
    // Takes back the extra player that was counted before the question, so the shared state does
    // not stay in deletion mode after the screen closes.
    s.RecPlayerNum = 10;
    Leave();
    return;
  }
  ctx_.platform().MsgBox("消してもよいプレーヤー名のボタンをクリックしてください",
                         MsgBoxIcon::kInformation, MsgBoxButtons::kOk, "削除プレーヤーの指名");
  // From here control returns to the event loop; the next click on a box runs Replace with that
  // slot.
  for (ImageControl& box : recorded_box_) box.SetEnabled(true);
  Canvas& c = canvas();
  c.SetFont(kFormFont, Pt(16));
  for (int i = 0; i < 10; ++i) c.DrawText(484, 57 + 30 * i, s.PlayerNames[i], colors::kBlack);
  SetPointer(PointerShape::kDefault);
}

void NameInput::Register() {
  GameState& s = ctx_.state();
  switch (RegisterNewPlayer(s, ctx_.files(), ctx_.settings(), new_name_)) {
    case Registration::kAlreadyRegistered:
      TellAlreadyRegistered();
      return;
    case Registration::kFull:
      // The store turned out to be full although the list in memory was not, so the count is set
      // to the deletion marker by hand, as Finish does for an eleventh player.
      s.CurrentPlayer = kMaxPlayers;
      s.RecPlayerNum = kMaxPlayers + 1;
      OfferDeletion();
      return;
    case Registration::kRegistered:
      break;
  }
  ShowMainMenu(ctx_);
  Hide();
  Unload();
}

void NameInput::Replace(int slot) {
  GameState& s = ctx_.state();
  // The boxes stay enabled after a refused deletion, so this check, not the enabled state, stops
  // later clicks. The count is reset before the question, so answering No leaves the mode and the
  // name has to be finished again.
  if (s.RecPlayerNum != 11) return;
  s.RecPlayerNum = 10;
  // A copy is needed: ApplyPlayerTable overwrites the list below, while the file deletion and the
  // closing message still need the old name.
  const std::string old_name = s.PlayerNames[slot];
  if (ctx_.platform().MsgBox("プレーヤー「" + old_name + "」を消していいですか？",
                             MsgBoxIcon::kExclamation, MsgBoxButtons::kYesNo,
                             "プレーヤー削除最終確認") != MsgBoxResult::kYes)
    return;
  // The slot changes hands (and the deleted player's shots leave the log) in one transaction
  // before any file goes: a crash then costs the deleted player's file at most, never the scores of
  // a player still registered.
  const ReplacementResult result =
      ReplacePlayer(ctx_.settings(), s.GradeSection, slot, old_name, new_name_, [&] {
        if (ShotLog* log = ctx_.answer_log()) log->DeletePlayer(s.CurrentGrade, old_name);
      });
  // Applied before the outcome is examined, so even a refused replacement leaves the state showing
  // the players the store holds.
  ApplyPlayerTable(result.players, s);
  if (result.outcome == Replacement::kAlreadyRegistered) {
    TellAlreadyRegistered();
    return;
  }
  if (result.outcome == Replacement::kSlotChanged) {
    TellPlayersChanged();
    return;
  }
  DeletePlayerRecordFile(s, ctx_.files(), old_name);
  ctx_.platform().MsgBox("プレーヤー「" + old_name + "」を消しました", MsgBoxIcon::kInformation,
                         MsgBoxButtons::kOk, "プレーヤー削除の実行");
  s.CurrentPlayer = static_cast<int16_t>(slot);
  CreateRecordFile(slot);

  SetBackColor(kCleared);
  for (ImageControl& box : recorded_box_) box.SetVisible(false);
  for (ImageControl& key : image1_) key.SetVisible(false);
  decide_.SetVisible(false);
  sw_help_.SetVisible(false);
  label1_.SetVisible(false);
  canvas().FilledBox(0, 0, 200, 200, kCleared);
  Refresh();
  ShowMainMenu(ctx_);
  Unload();
}

// The typed name becomes a file name; Finish refused any name that cannot be one.
void NameInput::CreateRecordFile(int slot) {
  if (!CreatePlayerRecordFile(ctx_.state(), ctx_.files(), slot, new_name_))
    throw std::runtime_error("not a player name: " + new_name_);
}

void NameInput::HelpDown() {
  ctx_.PlaySoundEffect(kClickSound);
  Canvas& c = sw_help_.canvas();
  c.draw_width = 1;
  // Lights the lamp and swaps the edges, dark at the top and left, so the button looks pressed.
  // HelpUp undoes both and opens the help on release.
  c.FilledBox(39, 7, 57, 11, 0x00FF00);
  c.Box(0, 0, 99, 44, colors::kWhite);
  c.Line(0, 0, 0, 44, colors::kBlack);
  c.Line(0, 0, 99, 0, colors::kBlack);
  sw_help_.Invalidate();
}

void NameInput::HelpUp() {
  Canvas& c = sw_help_.canvas();
  c.draw_width = 1;
  c.FilledBox(39, 7, 57, 11, kGrey);
  c.Box(0, 0, 99, 44, colors::kBlack);
  c.Line(0, 0, 0, 44, colors::kWhite);
  c.Line(0, 0, 99, 0, colors::kWhite);
  sw_help_.Invalidate();
  ctx_.PressHelpKey();
}

void NameInput::Leave() { Unload(); }

void NameInput::DumpState(StateWriter& out) const {
  out.PutText("NameInput.name", TypedName());
  out.Put("NameInput.mode", kana_mode_ == 0 ? "hiragana" : "katakana");
  out.Put("NameInput.cursor", std::to_string(cursor_column_) + "," + std::to_string(cursor_row_));
  out.Put("NameInput.deleting", deletion_mode());
}

void ShowNameInput(GameContext& ctx) { ctx.ui().Open<NameInput>(ctx)->Show(); }

}  // namespace zbx
