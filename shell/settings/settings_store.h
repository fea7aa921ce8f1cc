#pragma once

#include <string>
#include <string_view>

#include "shell/settings/settings_error.h"

namespace zbx {

enum class SettingsTransactionKind {
  kRead,   // one consistent picture of the store for a series of reads
  kWrite,  // reads and writes that take effect together, or not at all
};

// The per-user settings store the screens read and write: text values under
// (application, section, key). Numbers are kept as decimal text by the callers.
//
// Several programs may use one store at once. A change that depends on what is stored
// (read-modify-write) belongs in a SettingsTransaction of kind kWrite: its reads see the latest
// committed values, other writers wait until it ends, and its writes land together or not at
// all. Every failure, including waiting too long for another program, throws SettingsError.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // The stored text, or `default_value` when the key is absent.
  virtual std::string Read(std::string_view application, std::string_view section,
                           std::string_view key, std::string_view default_value) = 0;

  // Stores `value`; outside a transaction the value is on disk when this returns, inside one
  // when the transaction commits.
  virtual void Write(std::string_view application, std::string_view section, std::string_view key,
                     std::string_view value) = 0;

 protected:
  friend class SettingsTransaction;
  // The outermost transaction only; SettingsTransaction keeps the nesting.
  virtual void BeginTransaction(SettingsTransactionKind kind) = 0;
  virtual void CommitTransaction() = 0;
  virtual void RollbackTransaction() noexcept = 0;

 private:
  int transaction_depth_ = 0;
  SettingsTransactionKind transaction_kind_ = SettingsTransactionKind::kRead;
  bool transaction_abandoned_ = false;
};

// A transaction on a settings store for the lifetime of this object: rolled back unless
// Commit() is called. Transactions nest; an inner one joins the outer one (a write inside a
// read is refused), and only the outermost commit ends it.
//
//   SettingsTransaction t(store, SettingsTransactionKind::kWrite);  // waits a bounded time
//   int n = std::stoi(store.Read(...));
//   store.Write(..., std::to_string(n + 1));
//   t.Commit();
class SettingsTransaction {
 public:
  SettingsTransaction(SettingsStore& store, SettingsTransactionKind kind);
  ~SettingsTransaction();
  SettingsTransaction(const SettingsTransaction&) = delete;
  SettingsTransaction& operator=(const SettingsTransaction&) = delete;

  // Ends the transaction, keeping its writes. Throws SettingsError; the transaction is then
  // rolled back.
  void Commit();

 private:
  SettingsStore& store_;
  bool open_ = true;
};

}  // namespace zbx
