#pragma once

#include <functional>
#include <string_view>

#include "game/core/game_state.h"
#include "game/core/shot_log.h"
#include "shell/app/platform.h"
#include "shell/files/files.h"
#include "shell/random/random_source.h"
#include "shell/settings/settings_store.h"
#include "shell/sound/sound_player.h"

namespace zbx {

class Window;

// What a screen of the game is given: the platform (windows, message boxes, desktop, help),
// the services (settings, files, sound, random numbers) and the shared GameState, plus the
// ways to the other screens. One lives for the whole run; screens keep a reference to it.
class GameContext {
 public:
  // The ways between screens, wired by the game program so that the screen libraries need not
  // link each other.
  struct Screens {
    std::function<void(GameContext&)> show_main_menu;   // player select
    std::function<void(GameContext&)> show_name_input;  // new player entry
    std::function<void(GameContext&)> show_play_room;   // play screen
    std::function<void(GameContext&)> shut_down;        // restores the desktop, ends the program
  };

  GameContext(Platform& platform, SettingsStore& settings, Files& files, SoundPlayer& sound,
              RandomSource& random, GameState& state)
      : platform_(platform),
        settings_(settings),
        files_(files),
        sound_(sound),
        random_(random),
        state_(state) {}
  GameContext(const GameContext&) = delete;
  GameContext& operator=(const GameContext&) = delete;

  Platform& platform() { return platform_; }
  Ui& ui() { return platform_.ui(); }
  SettingsStore& settings() { return settings_; }
  Files& files() { return files_; }
  SoundPlayer& sound() { return sound_; }
  RandomSource& random() { return random_; }
  GameState& state() { return state_; }
  const GameState& state() const { return state_; }

  // A key of the SYSTEM section.
  std::string ReadSystem(std::string_view key, std::string_view default_value);
  void WriteSystem(std::string_view key, std::string_view value);

  // Sound effect id (16..23) in the given mode; GameState.SoundBuffer follows it.
  bool PlaySoundEffect(int id, SoundMode mode = SoundMode::kAsync);
  // What every help button does: sends F1, which opens the help file.
  void PressHelpKey();

  Screens& screens() { return screens_; }
  void ShowMainMenu() { Go(screens_.show_main_menu); }
  void ShowNameInput() { Go(screens_.show_name_input); }
  void ShowPlayRoom() { Go(screens_.show_play_room); }
  // Restores display and task bar and ends the program; does not return when wired.
  void ShutDown() { Go(screens_.shut_down); }

  // The teacher's answer log of every shot; null when the program keeps none.
  ShotLog* answer_log() const { return answer_log_; }
  void set_answer_log(ShotLog* log) { answer_log_ = log; }

  // The opening screen (home of every other screen), once it is loaded.
  Window* opening() const { return opening_; }
  void set_opening(Window* w) { opening_ = w; }

 private:
  void Go(const std::function<void(GameContext&)>& f) {
    if (f) f(*this);
  }

  Platform& platform_;
  SettingsStore& settings_;
  Files& files_;
  SoundPlayer& sound_;
  RandomSource& random_;
  GameState& state_;
  Screens screens_;
  ShotLog* answer_log_ = nullptr;
  Window* opening_ = nullptr;
};

}  // namespace zbx
