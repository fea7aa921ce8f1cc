#include "archive/control/store_exchange.h"

namespace zbx {

ExchangeMode StoreExchange::Mode() const {
  switch (px_.mode()) {
    case zbx::PropExchange::Mode::kLoad:
      return ExchangeMode::kLoad;
    case zbx::PropExchange::Mode::kSave:
      return ExchangeMode::kSave;
    case zbx::PropExchange::Mode::kReset:
      break;
  }
  return ExchangeMode::kReset;
}

bool StoreExchange::SaveBlob(const std::string& key, std::span<const uint8_t> body) {
  std::vector<uint8_t> copy(body.begin(), body.end());
  return px_.Blob(key.c_str(), &copy);
}

}  // namespace zbx
