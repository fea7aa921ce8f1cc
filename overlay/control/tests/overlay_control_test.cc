// The overlay module as a host sees it: loaded through the registry, driven by dispatch.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "component/guid.h"
#include "component/loader.h"
#include "component/member_table.h"
#include "component/ref.h"
#include "component/site_base.h"
#include "component/status.h"
#include "component/variant.h"
#include "overlay/compositor/overlay_scene.h"
#include "overlay/control/overlay_ids.h"

namespace zbx {
namespace {

namespace fs = std::filesystem;
using namespace overlay;

class EventSite final : public SiteBase {
 public:
  EventSite() { set_ambient_back_color(0); }
  ZbxStatus FireEvent(int32_t dispid, const ZbxVariant* args, uint32_t count) override {
    std::string line = std::to_string(dispid);
    for (uint32_t i = 0; i < count; ++i) {
      line += " ";
      line += args[i].type == kZbxString ? args[i].value.string
              : args[i].type == kZbxLong ? std::to_string(args[i].value.long_value)
                                         : std::to_string(args[i].value.integer);
    }
    events.push_back(line);
    return kZbxOk;
  }
  std::vector<std::string> events;
};

// Little-endian stream writer for hand-made stored states.
class Bytes {
 public:
  Bytes& L(int32_t v) {
    for (int i = 0; i < 4; ++i)
      b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  Bytes& I(int16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
    return *this;
  }
  Bytes& B(bool v) {
    b.push_back(v ? 1 : 0);
    return *this;
  }
  Bytes& Header(int16_t depth, uint32_t back_color = 0) {
    L(0x00010000).L(2646).L(1323).L(1).L(static_cast<int32_t>(back_color));
    return I(0).I(640).I(480).I(8).I(depth);
  }
  Bytes& Layer(int16_t x = 32, int16_t y = 32) {
    return I(x).I(y).L(0).L(0).B(false).B(false).B(false).L(-1);
  }
  Bytes& Objects(int32_t first_x = 0) {
    for (int i = 0; i < 128; ++i) L(i == 0 ? first_x : 0).L(0).L(0).L(0).L(0).L(0).L(0).I(-1).L(-1);
    return *this;
  }
  std::vector<uint8_t> b;
};

class OverlayControlTest : public testing::Test {
 public:
  static void SetUpTestSuite() {
    data_home_ = new fs::path(fs::path(testing::TempDir()) /
                              ("zbx-overlay-test-" + std::to_string(getpid())));
    fs::create_directories(*data_home_);
    setenv("XDG_DATA_HOME", data_home_->c_str(), 1);
    loader_ = new ModuleLoader();
    ASSERT_EQ(loader_->CallRegistration(ZBX_OVERLAY_MODULE, false), kZbxOk);
  }
  static void TearDownTestSuite() {
    fs::remove_all(*data_home_);
    delete data_home_;
  }

  void SetUp() override { control_ = Create(); }
  void TearDown() override {
    if (control_) control_->SetSite(nullptr);
  }

  Ref<ZbxControl> Create(bool init = true) {
    Ref<ZbxControl> control;
    EXPECT_EQ(loader_->CreateObject("QJOVERL3.QJOverlayCtrl.1", kIidControl, control.out()),
              kZbxOk);
    control->SetSite(&site_);
    if (init) control->InitNew();
    dispatch_.Reset();
    control->QueryInterface(&kIidDispatch, dispatch_.out());
    return control;
  }

  // Runs a member; returns its value, or "error TEXT".
  std::string Run(int32_t dispid, uint32_t kind, std::vector<Variant> args = {}) {
    std::vector<ZbxVariant> raw;
    for (const Variant& a : args) raw.push_back(a.raw());
    ZbxVariant result{};
    ZbxErrorInfo error{};
    const ZbxStatus status = dispatch_->Invoke(dispid, kind, raw.data(),
                                               static_cast<uint32_t>(raw.size()), &result, &error);
    std::string out;
    if (status == kStatusExceptionOccurred)
      out = std::string("error ") + error.description;
    else if (status != kZbxOk)
      out = StatusText(status);
    else if (result.type == kZbxString)
      out = result.value.string;
    else if (result.type == kZbxLong)
      out = std::to_string(result.value.long_value);
    else if (result.type == kZbxColor)
      out = std::to_string(result.value.color);
    else if (result.type != kZbxEmpty)
      out = std::to_string(result.value.integer);
    ClearVariant(&result);
    ClearErrorInfo(&error);
    return out;
  }
  std::string Get(int32_t dispid, std::vector<Variant> args = {}) {
    return Run(dispid, kZbxInvokeGet, std::move(args));
  }
  std::string Put(int32_t dispid, std::vector<Variant> args) {
    return Run(dispid, kZbxInvokePut, std::move(args));
  }
  std::string Call(int32_t dispid, std::vector<Variant> args = {}) {
    return Run(dispid, kZbxInvokeMethod, std::move(args));
  }

  std::vector<uint8_t> Save(ZbxControl* control) {
    uint8_t* data = nullptr;
    uint32_t size = 0;
    EXPECT_EQ(control->Save(&data, &size, 1), kZbxOk);
    std::vector<uint8_t> bytes(data, data + size);
    ZbxFree(data);
    return bytes;
  }

  ZbxStatus Load(const std::vector<uint8_t>& state, uint32_t* used = nullptr) {
    control_->SetSite(nullptr);
    control_ = Create(false);
    site_.events.clear();
    return control_->Load(state.data(), static_cast<uint32_t>(state.size()), used);
  }

  static std::string Data(const char* name) { return std::string(ZBX_OVERLAY_DATA) + "/" + name; }

  static fs::path* data_home_;
  static ModuleLoader* loader_;
  EventSite site_;
  Ref<ZbxControl> control_;
  Ref<ZbxDispatch> dispatch_;
};

fs::path* OverlayControlTest::data_home_ = nullptr;
ModuleLoader* OverlayControlTest::loader_ = nullptr;

TEST_F(OverlayControlTest, NewControlSavesTheDefaultsByteForByte) {
  const std::vector<uint8_t> expected = Bytes().Header(1).Layer().Objects().b;
  ASSERT_EQ(expected.size(), 4401u);
  EXPECT_EQ(Save(control_.get()), expected);
  // Loading the game's stored state (all defaults, BackColor 0) and saving it again.
  uint32_t used = 0;
  std::vector<uint8_t> stored = expected;
  stored.push_back(0x5A);  // the host's next data
  ASSERT_EQ(Load(stored, &used), kZbxOk);
  EXPECT_EQ(used, expected.size());
  EXPECT_EQ(control_->IsDirty(), kZbxFalse);
  EXPECT_EQ(Save(control_.get()), expected);
  EXPECT_TRUE(site_.events.empty());
}

TEST_F(OverlayControlTest, ChangedStateRoundTrips) {
  Put(kBGDepth, {Variant::Integer(3)});
  Call(kSetBGSize, {Variant::Integer(2), Variant::Integer(7), Variant::Integer(5)});
  Put(kbLoopY, {Variant::Integer(1), Variant::Boolean(true)});
  Put(knBGTransparentIndex, {Variant::Integer(2), Variant::Long(200)});
  Put(kyOBJSrcPos, {Variant::Integer(127), Variant::Long(-9)});
  Put(kDefBGChip, {Variant::Integer(2)});
  Put(kDispidBackColor, {Variant::Long(0x00336699)});
  const std::vector<uint8_t> saved = Save(control_.get());
  EXPECT_EQ(saved.size(), 4401u + 2 * 19);
  ASSERT_EQ(Load(saved), kZbxOk);
  EXPECT_EQ(Save(control_.get()), saved);
  EXPECT_EQ(Get(kxBGSize, {Variant::Integer(2)}), "7");
  EXPECT_EQ(Get(kBG, {Variant::Integer(2), Variant::Integer(6), Variant::Integer(4)}), "-1");
  EXPECT_EQ(Get(kyOBJSrcPos, {Variant::Integer(127)}), "-9");
  EXPECT_EQ(Get(kDispidBackColor), std::to_string(0x00336699));
}

TEST_F(OverlayControlTest, StoredDepthTwoGivesTwoEmptyMapsOfTheStoredSizes) {
  ASSERT_EQ(Load(Bytes().Header(2).Layer(8, 8).Layer(20, 10).Objects(77).b), kZbxOk);
  EXPECT_EQ(Get(kBGDepth), "2");
  EXPECT_EQ(Get(kxBGSize, {Variant::Integer(1)}), "20");
  EXPECT_EQ(Get(kyBGSize, {Variant::Integer(1)}), "10");
  for (auto [layer, x, y] : {std::tuple{0, 7, 7}, {1, 19, 9}, {1, 0, 0}}) {
    EXPECT_EQ(Get(kBG, {Variant::Integer(layer), Variant::Integer(x), Variant::Integer(y)}), "-1");
  }
  EXPECT_EQ(Get(kBG, {Variant::Integer(0), Variant::Integer(8), Variant::Integer(0)}),
            "error Bad Array Index");
  EXPECT_EQ(Get(kxOBJPos, {Variant::Integer(0)}), "77");
  // Loading creates no buffer and no bitmap.
  EXPECT_EQ(Get(kxBGBitmapSize), "error Illegal Function Call");
}

TEST_F(OverlayControlTest, StoredDepthOutsideTheTableIsRefusedAndLimited) {
  struct Case {
    int16_t stored;
    const char* depth;
  };
  for (const Case c : {Case{20, "15"}, Case{16, "15"}, Case{-3, "0"}}) {
    Bytes state;
    state.Header(c.stored);
    for (int i = 0; i < c.stored; ++i) state.Layer(static_cast<int16_t>(i + 1), 2);
    state.Objects(77);
    ASSERT_EQ(Load(state.b), kZbxOk) << c.stored;
    EXPECT_EQ(
        site_.events,
        (std::vector<std::string>{"-608 5 Bad Array Index -2146828283 QJOVERL3.QJOverlayCtrl.1 0"}))
        << c.stored;
    EXPECT_EQ(Get(kBGDepth), c.depth);
    // The records after the layers are read in step.
    EXPECT_EQ(Get(kxOBJPos, {Variant::Integer(0)}), "77") << c.stored;
    if (c.stored > 0) {
      EXPECT_EQ(Get(kxBGSize, {Variant::Integer(14)}), "15");
    }
  }
}

TEST_F(OverlayControlTest, LoadFiresOutOfMemoryForAMapThatCannotBeMadeAndGoesOn) {
  ASSERT_EQ(Load(Bytes().Header(1).Layer(-1, 4).Objects(5).b), kZbxOk);
  ASSERT_EQ(site_.events.size(), 1u);
  EXPECT_EQ(site_.events[0].rfind("-608 7 Out Of Memory", 0), 0u) << site_.events[0];
  EXPECT_EQ(Get(kxOBJPos, {Variant::Integer(0)}), "5");
}

// A stored state of 4.4 KB may ask for 2 GiB per layer map; beyond the control's memory budget
// the map is refused as one that cannot be made, at once.
TEST_F(OverlayControlTest, StoredSizesBeyondTheMemoryBudgetAreRefused) {
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(Load(Bytes().Header(2).Layer(32767, 32767).Layer(8, 8).Objects(5).b), kZbxOk);
  ASSERT_EQ(site_.events.size(), 1u);
  EXPECT_EQ(site_.events[0].rfind("-608 7 Out Of Memory", 0), 0u) << site_.events[0];
  EXPECT_EQ(Get(kBG, {Variant::Integer(0), Variant::Integer(0), Variant::Integer(0)}),
            "error Bad Array Index");
  EXPECT_EQ(Get(kBG, {Variant::Integer(1), Variant::Integer(7), Variant::Integer(7)}), "-1");
  EXPECT_EQ(Call(kSetBGSize, {Variant::Integer(1), Variant::Integer(32767), Variant::Integer(200)}),
            "error Out Of Memory");
  // A buffer of 32767 x 32767 at 24 bits (3 GiB) is refused when a bitmap would create it.
  Put(kColorBitsOfVirtualBuffer, {Variant::Integer(24)});
  Put(kxVirtualBuffer, {Variant::Integer(32767)});
  Put(kyVirtualBuffer, {Variant::Integer(32767)});
  EXPECT_EQ(Call(kLoadBGBitmap, {Variant::String(Data("sheet.bmp"))}),
            "error Illegal Function Call");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(OverlayControlTest, ShortStateFailsTheLoad) {
  const std::vector<uint8_t> state = Bytes().Header(1).Layer().Objects().b;
  for (size_t cut : {0ul, 3ul, 20ul, 48ul, state.size() - 1}) {
    EXPECT_EQ(Load(std::vector<uint8_t>(state.begin(), state.begin() + cut)), kStatusStateTooShort)
        << cut;
  }
}

TEST_F(OverlayControlTest, ModifiedFlagFollowsTheMembers) {
  struct Case {
    const char* what;
    std::function<void(OverlayControlTest*)> run;
    bool modified;
  };
  const Case cases[] = {
      {"SetBGSize",
       [](auto* t) {
         t->Call(kSetBGSize, {Variant::Integer(0), Variant::Integer(4), Variant::Integer(4)});
       },
       false},
      {"LoadOBJBitmap",
       [](auto* t) {
         t->Call(kLoadOBJBitmap, {Variant::String(Data("sprite.bmp")), Variant::Integer(1)});
       },
       false},
      {"failing xBGSize",
       [](auto* t) {
         t->Put(kxBGSize, {Variant::Integer(0), Variant::Integer(0)});
       },
       false},
      {"xBGSize",
       [](auto* t) {
         t->Put(kxBGSize, {Variant::Integer(0), Variant::Integer(3)});
       },
       true},
      {"xScrollPos",
       [](auto* t) {
         t->Put(kxScrollPos, {Variant::Integer(0), Variant::Long(3)});
       },
       true},
      {"idxOBJBitmap",
       [](auto* t) {
         t->Put(kidxOBJBitmap, {Variant::Integer(9), Variant::Integer(70)});
       },
       true},
      {"DefBGChip", [](auto* t) { t->Put(kDefBGChip, {Variant::Integer(1)}); }, true},
      {"BGDepth", [](auto* t) { t->Put(kBGDepth, {Variant::Integer(2)}); }, true},
  };
  for (const Case& c : cases) {
    Save(control_.get());
    c.run(this);
    EXPECT_EQ(control_->IsDirty() == kZbxOk, c.modified) << c.what;
  }
}

TEST_F(OverlayControlTest, ResetRestoresTheDefaultsAfterChanges) {
  Put(kBGDepth, {Variant::Integer(4)});
  Put(kxVirtualBuffer, {Variant::Integer(64)});
  Put(kzOBJPos, {Variant::Integer(3), Variant::Long(9)});
  ASSERT_EQ(control_->InitNew(), kZbxOk);
  EXPECT_EQ(Get(kBGDepth), "1");
  EXPECT_EQ(Get(kxVirtualBuffer), "640");
  EXPECT_EQ(Get(kzOBJPos, {Variant::Integer(3)}), "0");
  EXPECT_EQ(Save(control_.get()), Bytes().Header(1).Layer().Objects().b);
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
    Variant copy;
    CoerceVariant(*value, value->type, &copy);
    values[key] = copy;
    return kZbxOk;
  }
  std::map<std::string, Variant> values;
};

TEST_F(OverlayControlTest, KeyedFormUsesTheKeysAndDefaultsWhatIsMissing) {
  Put(knOBJTransparentIndex, {Variant::Integer(127), Variant::Long(12)});
  MapBag bag;
  ASSERT_EQ(control_->SaveKeyed(&bag, 1), kZbxOk);
  for (const char* key : {"DefBGChip", "xVirtualBuffer", "BGDepth", "xBGSize0",
                          "nBGTransparentIndex0", "xOBJPos0", "idxOBJBitmap127", "BackColor"}) {
    EXPECT_TRUE(bag.values.count(key)) << key;
  }
  EXPECT_EQ(bag.values["nOBJTransparentIndex127"].long_value(), 12);
  EXPECT_FALSE(bag.values.count("xBGSize1"));
  bag.values.erase("nOBJTransparentIndex127");
  bag.values["BGDepth"] = Variant::Integer(2);
  bag.values["xBGSize1"] = Variant::Integer(5);
  ASSERT_EQ(control_->LoadKeyed(&bag), kZbxOk);
  EXPECT_EQ(Get(knOBJTransparentIndex, {Variant::Integer(127)}), "-1");
  EXPECT_EQ(Get(kxBGSize, {Variant::Integer(1)}), "5");
  EXPECT_EQ(Get(kyBGSize, {Variant::Integer(1)}), "32");
}

// The same scene through the members and directly on the compositor's reference path.
TEST_F(OverlayControlTest, SceneBuiltThroughMembersPaintsTheReferencePixels) {
  constexpr int kW = 160, kH = 120;
  Call(kLoadPalette, {Variant::String(Data("sheet.bmp"))});
  Call(kLoadBGBitmap, {Variant::String(Data("sheet.bmp"))});
  Put(kBGDepth, {Variant::Integer(2)});
  Call(kSetBGSize, {Variant::Integer(0), Variant::Integer(2), Variant::Integer(2)});
  Call(kSetBGSize, {Variant::Integer(1), Variant::Integer(3), Variant::Integer(1)});
  const int cells[][4] = {{0, 0, 0, 0}, {0, 1, 0, 1}, {0, 0, 1, 2}, {0, 1, 1, 3}, {1, 1, 0, 2}};
  for (const auto& c : cells) {
    Put(kBG, {Variant::Integer(c[0]), Variant::Integer(c[1]), Variant::Integer(c[2]),
              Variant::Integer(c[3])});
  }
  Put(kbLoopX, {Variant::Integer(0), Variant::Boolean(true)});
  Put(kbLoopY, {Variant::Integer(0), Variant::Boolean(true)});
  Put(kxScrollPos, {Variant::Integer(0), Variant::Long(300)});
  Put(kbBGTransparent, {Variant::Integer(1), Variant::Boolean(true)});
  Put(kyScrollPos, {Variant::Integer(1), Variant::Long(-20)});
  Call(kLoadOBJBitmap, {Variant::String(Data("sprite.bmp")), Variant::Integer(7)});
  const int32_t objects[][9] = {
      // idx x y z w h sx sy transparent
      {7, -10, 5, 0, 60, 50, 0, 0, -1},
      {7, 100, 70, 65536, 40, 30, 4, 4, 256},
      {7, 30, 60, 65535, 32, 32, 10, 10, -1},
  };
  for (int i = 0; i < 3; ++i) {
    const auto& o = objects[i];
    const Variant n = Variant::Integer(static_cast<int16_t>(i));
    Put(kidxOBJBitmap, {n, Variant::Integer(static_cast<int16_t>(o[0]))});
    const int ids[] = {kxOBJPos,  kyOBJPos,    kzOBJPos,    kxOBJSize,
                       kyOBJSize, kxOBJSrcPos, kyOBJSrcPos, knOBJTransparentIndex};
    for (int k = 0; k < 8; ++k) Put(ids[k], {n, Variant::Long(o[k + 1])});
  }
  std::vector<uint32_t> painted(kW * kH, 0xDEADBEEF);
  const ZbxSurface surface{painted.data(), kW, kH, kW};
  const ZbxRect view{0, 0, kW, kH};
  ASSERT_EQ(control_->Draw(&surface, &view), kZbxOk);

  DefaultTransparentCaches caches;
  OverlayScene scene(&caches);
  ASSERT_EQ(scene.LoadPalette(Data("sheet.bmp")), OverlayError::kNone);
  ASSERT_EQ(scene.LoadBGBitmap(Data("sheet.bmp")), OverlayError::kNone);
  ASSERT_TRUE(scene.SetLayerCount(2));
  scene.ResizeLayer(0, 2, 2);
  scene.ResizeLayer(1, 3, 1);
  for (const auto& c : cells) {
    BGLayer& l = *scene.layers[c[0]];
    l.map[c[1] + l.xBGSize * c[2]] = static_cast<int16_t>(c[3]);
  }
  scene.layers[0]->bLoopX = scene.layers[0]->bLoopY = true;
  scene.layers[0]->xScrollPos = 300;
  scene.layers[1]->bBGTransparent = true;
  scene.layers[1]->yScrollPos = -20;
  ASSERT_EQ(scene.LoadOBJBitmap(Data("sprite.bmp"), 7), OverlayError::kNone);
  for (int i = 0; i < 3; ++i) {
    const auto& o = objects[i];
    scene.objects[i] =
        OBJRecord{static_cast<int16_t>(o[0]), o[1], o[2], o[3], o[4], o[5], o[6], o[7], o[8]};
  }
  ASSERT_TRUE(scene.ComposeSceneReference(kW, kH));
  std::vector<uint32_t> reference(kW * kH, 0xDEADBEEF);
  TargetSurface target;
  target.pixels = reference.data();
  target.width = kW;
  target.height = kH;
  target.pitch = kW * 4;
  scene.PresentFrame(target, ViewRect{0, 0, kW, kH});
  EXPECT_EQ(painted, reference);
  EXPECT_NE(std::count(painted.begin(), painted.end(), painted[0]), kW * kH) << "a blank frame";
}

TEST_F(OverlayControlTest, NothingToComposePaintsBackColor) {
  Put(kDispidBackColor, {Variant::Long(0x00FF8000)});  // blue 0xFF, green 0x80
  std::vector<uint32_t> pixels(4 * 4, 0);
  const ZbxSurface surface{pixels.data(), 4, 4, 4};
  const ZbxRect view{0, 0, 4, 4};
  control_->Draw(&surface, &view);
  EXPECT_EQ(pixels, std::vector<uint32_t>(16, 0x0080FF));
}

TEST_F(OverlayControlTest, ModuleExportsOnlyItsFourEntryPoints) {
  const std::string command = std::string(ZBX_NM) + " -D --defined-only " + ZBX_OVERLAY_MODULE;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<std::string> names;
  char line[512];
  while (fgets(line, sizeof line, pipe)) {
    std::string text(line);
    const size_t space = text.find_last_of(' ');
    names.push_back(text.substr(space + 1, text.size() - space - 2));
  }
  ASSERT_EQ(pclose(pipe), 0);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"DllCanUnloadNow", "DllGetClassObject",
                                             "DllRegisterServer", "DllUnregisterServer"}));
}

TEST_F(OverlayControlTest, RegistrationRecordsTheClasses) {
  const ClassRegistry registry = ClassRegistry::ForUser();
  const auto control = registry.FindProgId("QJOVERL3.QJOverlayCtrl.1");
  ASSERT_TRUE(control);
  EXPECT_EQ(control->type_name, "QJOverlay Control");
  EXPECT_EQ(control->misc_status, 0x20191u);
  EXPECT_EQ(control->threading, "Apartment");
  EXPECT_FALSE(control->insertable);
  EXPECT_EQ(control->toolbox_bitmap, 1);
  EXPECT_EQ(control->typelib_major, 1);
  EXPECT_EQ(control->typelib_minor, 0);
  ASSERT_EQ(control->pages.size(), 1u);
  const auto page = registry.FindClass(control->pages[0]);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->prog_id, "QJOVERL3.QJOverlayPropPage.1");
  EXPECT_EQ(page->type_name, "QJOverlay Property Page");
  const auto typelib = registry.FindTypeLib(*control->typelib);
  ASSERT_TRUE(typelib);
  EXPECT_EQ(typelib->name, "QJOVERL3Lib");
  EXPECT_EQ(typelib->help, "QJOverl3 OLE Control module");
}

}  // namespace
}  // namespace zbx
