#pragma once

#include <string>
#include <string_view>

#include "game/stage/question_set.h"
#include "game/stage/stage_view.h"
#include "shell/draw/canvas.h"

namespace zbx {

// The values the side panel shows.
struct PanelValues {
  int level = 0;
  int32_t hi_score = 0;
  std::string champ;
  int player_best = 0;
  std::string player;
};

// The play screen's drawing around the field: the question panel, the field frame, the side
// panel with level, scores, energy bar and buttons. Everything goes onto the screen's canvas.
class PlayPanels {
 public:
  // texture: the side panel's 10 x 380 gradient; faces: the button-face strip.
  PlayPanels(Canvas& canvas, const Surface& texture, const Surface& faces)
      : c_(canvas), texture_(texture), faces_(faces) {}

  void DrawStatic();
  void DrawLevelNumber(int level);
  void DrawScorePanel(int v, const PanelValues& values);
  void ClearQuestionPanel(bool with_bar);
  void ShowQuestion(const QuestionEntry& entry);
  void FillEnergyBar(int x1, int x2, Color color);
  void DrawButtonFace(ButtonLook look, int button);
  void DrawBevelFrame(int left, int right, int top, int bottom, Color first, Color second);

  static constexpr int kButtonLeft = 564;
  static constexpr int kButtonTops[5] = {211, 284, 332, 380, 428};

 private:
  // Covers (x1, y1)-(x2, y2) with texture strips starting at texture row src_y.
  void Blank(int x1, int y1, int x2, int y2, int src_y);
  void Raised(int l, int t, int r, int b);
  void Sunken(int l, int t, int r, int b);
  void DrawName(const std::string& name, int y, Color face);
  void DrawCells(int x, int y, const std::string& text, Color face);

  Canvas& c_;
  const Surface& texture_;
  const Surface& faces_;
};

}  // namespace zbx
