/*
 * Keeps settings in a map keyed by the three folded names, so Read and Write agree on a key
 * whatever its ASCII case. A write transaction copies the whole map into before_ and holds trace
 * lines back; commit drops the copy and sends the lines, rollback restores the copy and discards
 * them.
 */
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
  if (trace_ == nullptr) return;
  // An engaged before_ marks an open write transaction, even if the map it holds is empty.
  if (before_) {
    pending_trace_.push_back(SettingTraceLine(section, key, value));
  } else {
    trace_->TraceLine(SettingTraceLine(section, key, value));
  }
}

void MemorySettingsStore::BeginTransaction(SettingsTransactionKind kind) {
  if (kind == SettingsTransactionKind::kWrite) before_ = values_;
}

void MemorySettingsStore::CommitTransaction() {
  // This goes first: if the sink throws below, SettingsTransaction calls RollbackTransaction,
  // which must find no copy to restore over committed values.
  before_.reset();
  std::vector<std::string> lines = std::move(pending_trace_);
  pending_trace_.clear();
  if (trace_ != nullptr)
    for (const std::string& line : lines) trace_->TraceLine(line);
}

void MemorySettingsStore::RollbackTransaction() noexcept {
  if (before_) values_ = std::move(*before_);
  before_.reset();
  pending_trace_.clear();
}

}  // namespace zbx
