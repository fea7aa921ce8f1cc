#include "shell/settings/memory_settings_store.h"

#include "shell/settings/settings_trace.h"

namespace zbx {
namespace {

std::string FoldCase(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

}  // namespace

MemorySettingsStore::Name MemorySettingsStore::Fold(std::string_view application,
                                                    std::string_view section,
                                                    std::string_view key) {
  return {FoldCase(application), FoldCase(section), FoldCase(key)};
}

std::string MemorySettingsStore::Read(std::string_view application, std::string_view section,
                                      std::string_view key, std::string_view default_value) {
  auto it = values_.find(Fold(application, section, key));
  return it == values_.end() ? std::string(default_value) : it->second;
}

void MemorySettingsStore::Write(std::string_view application, std::string_view section,
                                std::string_view key, std::string_view value) {
  values_[Fold(application, section, key)] = std::string(value);
  if (trace_ != nullptr) trace_->TraceLine(SettingTraceLine(section, key, value));
}

}  // namespace zbx
