#include <stdexcept>

#include "shell/settings/settings_store.h"

namespace zbx {

SettingsTransaction::SettingsTransaction(SettingsStore& store, SettingsTransactionKind kind)
    : store_(store) {
  if (store_.transaction_depth_ > 0) {
    // A read snapshot cannot become a write without losing what it read.
    if (kind == SettingsTransactionKind::kWrite &&
        store_.transaction_kind_ == SettingsTransactionKind::kRead) {
      throw std::logic_error("settings: a write transaction inside a read transaction");
    }
    ++store_.transaction_depth_;
    return;
  }
  store_.BeginTransaction(kind);
  store_.transaction_depth_ = 1;
  store_.transaction_kind_ = kind;
  store_.transaction_abandoned_ = false;
}

SettingsTransaction::~SettingsTransaction() {
  if (!open_) return;
  open_ = false;
  if (--store_.transaction_depth_ > 0) {
    // The outer transaction must not keep half of what the inner one meant to change.
    store_.transaction_abandoned_ = true;
    return;
  }
  store_.RollbackTransaction();
}

void SettingsTransaction::Commit() {
  if (!open_) throw std::logic_error("settings: transaction already ended");
  open_ = false;
  if (--store_.transaction_depth_ > 0) return;
  if (store_.transaction_abandoned_) {
    store_.RollbackTransaction();
    throw std::logic_error("settings: commit after an inner transaction was abandoned");
  }
  try {
    store_.CommitTransaction();
  } catch (...) {
    store_.RollbackTransaction();
    throw;
  }
}

}  // namespace zbx
