// What the game reads from a grade's record files and registry: any bytes, any count.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/players/player_name.h"
#include "game/players/player_record_file.h"
#include "game/players/stored_number.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const int count = size > 0 ? data[0] % 24 : 0;
  const auto scores = zbx::ParsePlayerRecord(bytes, count);
  if (scores.size() != static_cast<size_t>(count)) __builtin_trap();
  zbx::ParseStoredNumber(bytes);
  if (zbx::IsSafePlayerName(bytes) && !zbx::PlayerRecordPath("/g/", 1, bytes)) __builtin_trap();
  return 0;
}
