#include "game/players/player_record_file.h"

#include <algorithm>
#include <cmath>

#include "game/players/player_name.h"
#include "shell/files/text_output.h"

namespace zbx {

std::optional<std::filesystem::path> PlayerRecordPath(std::string_view app_dir, int grade,
                                                      std::string_view name) {
  if (!IsSafePlayerName(name)) return std::nullopt;
  const std::string digit = std::to_string(grade);
  std::filesystem::path path(app_dir);
  path /= "K" + digit + "QXV";
  path /= std::string(name) + ".DK" + digit;
  return path;
}

std::string FormatPlayerRecord(std::span<const int16_t> scores) {
  TextOutput out;
  for (int16_t score : scores) out.PrintNumber(score).EndLine();
  return out.text();
}

std::vector<int16_t> ParsePlayerRecord(std::string_view bytes, int count) {
  std::vector<int16_t> scores(static_cast<size_t>(std::max(count, 0)), 0);
  TextInput in{std::string(bytes)};
  for (int16_t& score : scores) {
    const std::optional<double> number = in.ReadNumber();
    if (!number) break;
    const double value = std::isnan(*number) ? 0.0 : std::nearbyint(*number);
    score = static_cast<int16_t>(std::clamp(value, -32768.0, 32767.0));
  }
  return scores;
}

void WritePlayerRecord(Files& files, const std::filesystem::path& path,
                       std::span<const int16_t> scores, const RewriteHook& hook) {
  files.WriteAll(path, FormatPlayerRecord(scores), hook);
}

std::vector<int16_t> ReadPlayerRecord(const Files& files, const std::filesystem::path& path,
                                      int count) {
  try {
    return ParsePlayerRecord(files.ReadAll(path), count);
  } catch (const FileError&) {
    return ParsePlayerRecord({}, count);
  }
}

}  // namespace zbx
