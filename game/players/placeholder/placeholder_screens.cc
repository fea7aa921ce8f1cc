// Stand-ins for the player screens until they are built: an empty window with a caption,
// closed with its close box (the opening screen then takes over again).
#include "game/players/player_screens.h"
#include "game/startup/game_context.h"
#include "game/shell/window/ui.h"
#include "game/shell/window/window.h"

namespace zbx {

namespace {

class EmptyScreen : public Window {
 public:
  EmptyScreen(Ui& ui, std::string name, std::string caption) : Window(ui, std::move(name)) {
    SetCaption(caption);
    Move(0, 0, 640, 480);
    SetBackColor(0xC0C0C0);
  }
};

void ShowEmpty(GameContext& game, const char* name, const char* what) {
  game.ui().Open<EmptyScreen>(name, game.state().TitlePrefix + what)->Show();
}

}  // namespace

void ShowMainMenu(GameContext& game) { ShowEmpty(game, "MainMenu", "（プレーヤー選択）"); }
void ShowNameInput(GameContext& game) { ShowEmpty(game, "NameInput", "（なまえのとうろく）"); }

}  // namespace zbx
