#include <gtest/gtest.h>

#include <map>
#include <string>

#include "component/prop_exchange.h"
#include "component/status.h"
#include "component/variant.h"

namespace zbx {
namespace {

struct Values {
  int16_t i = 0;
  int32_t l = 0;
  bool b = false;
  std::vector<uint8_t> blob;
};

void Exchange(PropExchange& px, Values* v) {
  px.Integer("I", &v->i, -2);
  px.Long("L", &v->l, 0x01020304);
  px.Boolean("B", &v->b, true);
  px.Blob("Bin0", &v->blob);
}

TEST(PropExchangeTest, StreamIsLittleEndianWithoutKeys) {
  Values v{-2, 0x01020304, true, {0xAA, 0xBB}};
  PropExchange save = PropExchange::StreamSave();
  Exchange(save, &v);
  const std::vector<uint8_t> expected = {0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x01,
                                         0x02, 0x00, 0x00, 0x00, 0xAA, 0xBB};
  EXPECT_EQ(save.bytes(), expected);

  Values back;
  PropExchange load = PropExchange::StreamLoad(expected.data(), expected.size());
  Exchange(load, &back);
  EXPECT_FALSE(load.failed());
  EXPECT_EQ(load.used(), expected.size());
  EXPECT_EQ(back.i, -2);
  EXPECT_EQ(back.l, 0x01020304);
  EXPECT_TRUE(back.b);
  EXPECT_EQ(back.blob, v.blob);
}

TEST(PropExchangeTest, ShortStreamFailsWithDefaults) {
  // Every cut of the stream fails; a blob claiming more than is left allocates nothing.
  const std::vector<uint8_t> full = {0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x01,
                                     0x02, 0x00, 0x00, 0x00, 0xAA, 0xBB};
  for (size_t cut = 0; cut < full.size(); ++cut) {
    Values back;
    PropExchange load = PropExchange::StreamLoad(full.data(), cut);
    Exchange(load, &back);
    EXPECT_TRUE(load.failed()) << cut;
  }
  const std::vector<uint8_t> huge = {0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  Values back;
  PropExchange load = PropExchange::StreamLoad(huge.data(), huge.size());
  Exchange(load, &back);
  EXPECT_TRUE(load.failed());
  EXPECT_TRUE(back.blob.empty());
}

TEST(PropExchangeTest, ResetGivesDefaults) {
  Values v{5, 5, false, {1}};
  PropExchange reset = PropExchange::Reset();
  Exchange(reset, &v);
  EXPECT_EQ(v.i, -2);
  EXPECT_EQ(v.l, 0x01020304);
  EXPECT_TRUE(v.b);
  EXPECT_TRUE(v.blob.empty());
}

class MapBag final : public ZbxPropertyBag {
 public:
  ZbxStatus QueryInterface(const ZbxGuid*, void**) override { return kStatusNoInterface; }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  ZbxStatus Read(const char* key, ZbxVariant* value) override {
    const auto it = values.find(key);
    if (it == values.end()) return kZbxFalse;
    Variant copy = it->second;
    copy.Release(value);
    return kZbxOk;
  }
  ZbxStatus Write(const char* key, const ZbxVariant* value) override {
    ZbxVariant raw = *value;
    Variant copy;
    CoerceVariant(raw, raw.type, &copy);
    values[key] = copy;
    return kZbxOk;
  }
  std::map<std::string, Variant> values;
};

TEST(PropExchangeTest, KeyedFormStoresUnderKeysAndDefaultsAbsentOnes) {
  MapBag bag;
  Values v{7, -9, false, {4, 5}};
  PropExchange save = PropExchange::KeyedSave(&bag);
  Exchange(save, &v);
  ASSERT_EQ(bag.values.size(), 4u);
  EXPECT_EQ(bag.values["I"].integer(), 7);
  EXPECT_EQ(bag.values["Bin0"].blob(), (std::vector<uint8_t>{4, 5}));

  bag.values.erase("L");
  bag.values["B"] = Variant::Long(0);  // stored as another number type: converted
  Values back;
  PropExchange load = PropExchange::KeyedLoad(&bag);
  Exchange(load, &back);
  EXPECT_FALSE(load.failed());
  EXPECT_EQ(back.i, 7);
  EXPECT_EQ(back.l, 0x01020304);
  EXPECT_FALSE(back.b);
  EXPECT_EQ(back.blob, v.blob);

  bag.values["I"] = Variant::String("seven");
  PropExchange bad = PropExchange::KeyedLoad(&bag);
  Exchange(bad, &back);
  EXPECT_TRUE(bad.failed());
}

}  // namespace
}  // namespace zbx
