#include "game/players/player_registration.h"

#include <stdexcept>
#include <string>

#include "game/players/player_records.h"

namespace zbx {

Registration RegisterNewPlayer(GameState& state, Files& files, SettingsStore& store,
                               std::string_view name) {
  const RegistrationResult result = RegisterPlayer(store, state.GradeSection, name);
  ApplyPlayerTable(result.players, state);
  if (result.outcome != Registration::kRegistered) return result.outcome;
  state.CurrentPlayer = static_cast<int16_t>(result.slot);
  if (!CreatePlayerRecordFile(state, files, result.slot, name))
    throw std::runtime_error("not a player name: " + std::string(name));
  return result.outcome;
}

}  // namespace zbx
