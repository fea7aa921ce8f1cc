#pragma once

#include <string_view>

namespace zbx::help_topics {

// The sections of the help file (ZBRX32.HLP, written by the asset generator) that each screen's
// help opens at: the heading lines end in " {#name}".
inline constexpr std::string_view kOpening = "opening";
inline constexpr std::string_view kNameInput = "name";
inline constexpr std::string_view kSelect = "select";  // player select and stage select
inline constexpr std::string_view kPlay = "play";
inline constexpr std::string_view kSpeed = "speed";

inline constexpr std::string_view kAll[] = {kOpening, kNameInput, kSelect, kPlay, kSpeed};

}  // namespace zbx::help_topics
