#pragma once
// Splits a container command line into words: bare words, integers, True/False and
// "strings" with \" and \\ escapes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "component/variant.h"

namespace zbx {

struct Token {
  std::string text;
  bool quoted = false;
};

// nullopt with *error set when a string is not closed or an escape is unknown.
std::optional<std::vector<Token>> SplitCommand(std::string_view line, std::string* error);

// A value word: an integer (decimal or 0x hex) gives a Long (or a Color above the Long range),
// True/False a Boolean, a quoted word a String. nullopt for anything else.
std::optional<Variant> ParseValue(const Token& token);
std::optional<int64_t> ParseInteger(std::string_view text);

// How the container prints a value: integers in decimal, booleans True/False, strings quoted.
std::string FormatValue(const ZbxVariant& value);
std::string Quote(std::string_view text);

}  // namespace zbx
