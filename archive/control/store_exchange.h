#pragma once

#include "archive/store/property_exchange.h"
#include "component/prop_exchange.h"

namespace zbx {

// Runs the archive store's exchange on the framework's exchange, in either form.
class StoreExchange : public PropertyExchange {
 public:
  explicit StoreExchange(zbx::PropExchange& px) : px_(px) {}

  ExchangeMode Mode() const override;
  // An absent keyed value takes its default; only a stream that ends early fails.
  bool ExchangeLong(const std::string& key, int32_t* value, int32_t def) override {
    px_.Long(key.c_str(), value, def);
    return !px_.failed();
  }
  bool SaveBlob(const std::string& key, std::span<const uint8_t> body) override;
  bool LoadBlob(const std::string& key, std::vector<uint8_t>* body) override {
    return px_.Blob(key.c_str(), body);
  }

 private:
  zbx::PropExchange& px_;
};

}  // namespace zbx
