#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zbx {

// The per-user settings store the screens read and write: text values under
// (application, section, key). Numbers are kept as decimal text by the callers.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // The stored text, or `default_value` when the key is absent.
  virtual std::string Read(std::string_view application, std::string_view section,
                           std::string_view key, std::string_view default_value) = 0;

  // Stores `value`; the value is on disk when this returns.
  virtual void Write(std::string_view application, std::string_view section, std::string_view key,
                     std::string_view value) = 0;
};

// A store that cannot be opened, read or written. The game treats it as fatal.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace zbx
