#include "tools/container/script_tokens.h"

#include <cstdint>
#include <cstdlib>

#include "component/number_text.h"

namespace zbx {

std::optional<std::vector<Token>> SplitCommand(std::string_view line, std::string* error) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    Token token;
    if (c == '"') {
      token.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\') {
          if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
            *error = "unknown escape in a string";
            return std::nullopt;
          }
          token.text += line[i++];
        } else {
          token.text += d;
        }
      }
      if (!closed) {
        *error = "string not closed";
        return std::nullopt;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
             line[i] != '\n') {
        token.text += line[i++];
      }
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

std::optional<int64_t> ParseInteger(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  const auto v = ParseUnsignedText(text, 12, INT64_MAX);
  if (!v) return std::nullopt;
  const auto n = static_cast<int64_t>(*v);
  return negative ? -n : n;
}

std::optional<Variant> ParseValue(const Token& token) {
  if (token.quoted) return Variant::String(token.text);
  if (token.text == "True") return Variant::Boolean(true);
  if (token.text == "False") return Variant::Boolean(false);
  const auto n = ParseInteger(token.text);
  if (!n) return std::nullopt;
  if (*n >= INT32_MIN && *n <= INT32_MAX) return Variant::Long(static_cast<int32_t>(*n));
  if (*n > INT32_MAX && *n <= UINT32_MAX) return Variant::Color(static_cast<uint32_t>(*n));
  // Out of every range: let dispatch report the overflow.
  return std::nullopt;
}

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string FormatValue(const ZbxVariant& value) {
  switch (value.type) {
    case kZbxInteger:
      return std::to_string(value.value.integer);
    case kZbxLong:
      return std::to_string(value.value.long_value);
    case kZbxColor:
      return std::to_string(value.value.color);
    case kZbxBoolean:
      return value.value.boolean ? "True" : "False";
    case kZbxString:
      return Quote(value.value.string ? value.value.string : "");
    case kZbxBlob:
      return "<" + std::to_string(value.value.blob.size) + " bytes>";
    default:
      return "Empty";
  }
}

}  // namespace zbx
