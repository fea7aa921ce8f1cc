#pragma once

#include <string_view>

#include "game/core/game_state.h"
#include "game/players/registry_changes.h"
#include "shell/files/files.h"
#include "shell/settings/settings_store.h"

namespace zbx {

// Registers a new player of the current grade, as the new-player screen does: the registry
// first, in one transaction that sees what other games stored meanwhile (RegisterPlayer), then,
// once the player exists, its record file of LevelNum + 1 zero scores. A crash in between
// leaves a registered player without a file, which reads as zero scores; never a file without
// a player or a slot without a name. GameState gets the players as stored and, when
// registered, CurrentPlayer = the new slot. Throws SettingsError, FileError.
Registration RegisterNewPlayer(GameState& state, Files& files, SettingsStore& store,
                               std::string_view name);

}  // namespace zbx
