#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "shell/core/trace_sink.h"
#include "shell/settings/settings_store.h"

namespace zbx {

// A settings store kept in memory, for tests of the screens; it compares names as the
// database store does (ASCII letter case ignored), reports writes the same way, and undoes
// the writes of a transaction that is not committed.
class MemorySettingsStore final : public SettingsStore {
 public:
  explicit MemorySettingsStore(TraceSink* trace = nullptr) : trace_(trace) {}

  std::string Read(std::string_view application, std::string_view section, std::string_view key,
                   std::string_view default_value) override;
  void Write(std::string_view application, std::string_view section, std::string_view key,
             std::string_view value) override;

  void set_trace(TraceSink* trace) { trace_ = trace; }

 protected:
  void BeginTransaction(SettingsTransactionKind kind) override;
  void CommitTransaction() override;
  void RollbackTransaction() noexcept override;

 private:
  using Name = std::tuple<std::string, std::string, std::string>;
  static Name Fold(std::string_view application, std::string_view section, std::string_view key);

  std::map<Name, std::string> values_;
  TraceSink* trace_;
  // While a write transaction is open: the values before it, and its writes' trace lines.
  std::optional<std::map<Name, std::string>> before_;
  std::vector<std::string> pending_trace_;
};

}  // namespace zbx
