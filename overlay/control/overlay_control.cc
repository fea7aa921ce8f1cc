#include "overlay/control/overlay_control.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "component/dialog_template.h"
#include "component/version_resource.h"
#include "overlay/control/overlay_ids.h"
#include "overlay/control/overlay_members.h"
#include "overlay/control/overlay_module.h"
#include "overlay/control/overlay_strings.h"

namespace zbx {

using namespace overlay;

namespace {

constexpr int kMaxBGDepth = 15;

std::string Key(const char* name, int index) {
  char key[48];
  std::snprintf(key, sizeof key, "%s%d", name, index);
  return key;
}

}  // namespace

CQJOverlayCtrl::CQJOverlayCtrl()
    : ControlBase(OverlayControlClass(), OverlayMembers(), OverlayEvents(), kStockBackColor,
                  kStockMouseEvents | kStockKeyEvents | kStockErrorEvent) {
  BindVariable(kDefBGChip, &scene_.DefBGChip);
  BindVariable(kxVirtualBuffer, &scene_.xVirtualBuffer);
  BindVariable(kyVirtualBuffer, &scene_.yVirtualBuffer);
  BindVariable(kColorBitsOfVirtualBuffer, &scene_.ColorBitsOfVirtualBuffer);
}

void CQJOverlayCtrl::RaiseControlError(OverlayError error, bool fire) {
  if (error == OverlayError::kNone) return;
  const OverlayErrorInfo info = DescribeOverlayError(error);
  const ZbxStatus code = static_cast<ZbxStatus>(info.code);
  const std::string text(LoadString(info.string_id));
  if (fire) {
    FireError(code, text);
  } else {
    RaiseAutomationError(code, text);
  }
}

void CQJOverlayCtrl::Changed() {
  SetModifiedFlag();
  InvalidateControl();
}

void CQJOverlayCtrl::OnVariableChanged(int32_t dispid) {
  if (dispid == kDefBGChip) {
    Changed();
    return;
  }
  // The buffer properties: the value is stored already; the buffer is made anew.
  Check(scene_.RecreateVirtualBuffer());
  InvalidateControl();
  SetModifiedFlag();
}

BGLayer& CQJOverlayCtrl::CheckedLayer(int16_t layer) {
  if (layer < 0 || layer >= scene_.BGDepth || layer >= kLayerSlots || !scene_.layers[layer]) {
    Check(OverlayError::kBadArrayIndex);
  }
  return *scene_.layers[layer];
}

OBJRecord& CQJOverlayCtrl::CheckedObject(int16_t object) {
  if (object < 0 || object >= kObjectCount) Check(OverlayError::kIllegalFunctionCall);
  return scene_.objects[object];
}

const BitmapFile& CQJOverlayCtrl::CheckedSlot(int16_t slot) {
  if (slot < 0 || slot >= kOBJBitmapSlots || scene_.obj_bitmaps[slot].layout() == nullptr) {
    Check(OverlayError::kIllegalFunctionCall);
  }
  return scene_.obj_bitmaps[slot];
}

const BmpLayout& CQJOverlayCtrl::LoadedBGLayout() {
  if (scene_.bg_bitmap.layout() == nullptr) Check(OverlayError::kIllegalFunctionCall);
  return *scene_.bg_bitmap.layout();
}

void CQJOverlayCtrl::ResizeLayerChecked(int16_t layer, int16_t x_size, int16_t y_size) {
  if (!scene_.ResizeLayer(layer, x_size, y_size)) Check(OverlayError::kOutOfMemory);
}

void CQJOverlayCtrl::InvokeMember(const MemberDef& member, uint32_t kind, const MemberArgs& args,
                                  Variant* result) {
  const bool get = kind == kZbxInvokeGet;
  switch (member.dispid) {
    case kBGDepth: {
      if (get) {
        *result = Variant::Integer(scene_.BGDepth);
        return;
      }
      const int16_t depth = args.value().integer();
      if (depth < 0 || depth > kMaxBGDepth) Check(OverlayError::kBadArrayIndex);
      if (!scene_.SetLayerCount(depth)) Check(OverlayError::kOutOfMemory);
      InvalidateControl();
      SetModifiedFlag();
      return;
    }
    case kVersion:
      if (!get) Check(OverlayError::kIllegalFunctionCall);
      *result = Variant::String(VersionText());
      return;
    case kxBGBitmapSize:
    case kyBGBitmapSize:
    case kBGBitmapColors: {
      if (!get) Check(OverlayError::kIllegalFunctionCall);
      const BmpLayout& layout = LoadedBGLayout();
      if (member.dispid == kBGBitmapColors) {
        *result = Variant::Integer(static_cast<int16_t>(layout.bit_count));
      } else {
        *result = Variant::Long(member.dispid == kxBGBitmapSize ? layout.width : layout.height);
      }
      return;
    }
    case kLoadBGBitmap:
      Check(scene_.LoadBGBitmap(std::string(args.String(0))));
      InvalidateControl();
      return;
    case kSetBGSize:
      CheckedLayer(args.Integer(0));
      ResizeLayerChecked(args.Integer(0), args.Integer(1), args.Integer(2));
      InvalidateControl();
      return;
    case kLoadOBJBitmap:
      Check(scene_.LoadOBJBitmap(std::string(args.String(0)), args.Integer(1)));
      InvalidateControl();
      return;
    case kLoadPalette:
      Check(scene_.LoadPalette(std::string(args.String(0))));
      InvalidateControl();
      return;
    case kBG:
      BGMember(kind, args, result);
      return;
    case kxBGSize:
    case kyBGSize:
    case kxScrollPos:
    case kyScrollPos:
    case kbLoopX:
    case kbLoopY:
    case kbBGTransparent:
    case knBGTransparentIndex:
      LayerMember(member.dispid, kind, args, result);
      return;
    case kidxOBJBitmap:
    case kxOBJPos:
    case kyOBJPos:
    case kxOBJSize:
    case kyOBJSize:
    case kxOBJSrcPos:
    case kyOBJSrcPos:
    case kzOBJPos:
    case knOBJTransparentIndex:
      ObjectMember(member.dispid, kind, args, result);
      return;
    case kxOBJBitmapSize:
    case kyOBJBitmapSize:
    case kOBJBitmapColors: {
      if (!get) Check(OverlayError::kIllegalFunctionCall);
      const BmpLayout& layout = *CheckedSlot(args.Integer(0)).layout();
      if (member.dispid == kOBJBitmapColors) {
        *result = Variant::Integer(static_cast<int16_t>(layout.bit_count));
      } else {
        *result = Variant::Long(member.dispid == kxOBJBitmapSize ? layout.width : layout.height);
      }
      return;
    }
    case kDispidAboutBox:
      ShowAboutBox();
      return;
  }
}

void CQJOverlayCtrl::BGMember(uint32_t kind, const MemberArgs& args, Variant* result) {
  const int16_t layer = args.Integer(0), x = args.Integer(1), y = args.Integer(2);
  if (layer < 0 || layer >= scene_.BGDepth || layer >= kLayerSlots || !scene_.layers[layer]) {
    Check(OverlayError::kBadArrayIndex);
  }
  BGLayer& l = *scene_.layers[layer];
  const size_t cell = static_cast<size_t>(x) + static_cast<size_t>(l.xBGSize) * y;
  if (x < 0 || x >= l.xBGSize || y < 0 || y >= l.yBGSize || cell >= l.map.size()) {
    Check(OverlayError::kBadArrayIndex);
  }
  if (kind == kZbxInvokeGet) {
    *result = Variant::Integer(l.map[cell]);
    return;
  }
  const int16_t value = args.value().integer();
  if (scene_.bg_bitmap.layout() == nullptr || value >= scene_.ChipCount()) {
    Check(OverlayError::kIllegalFunctionCall);
  }
  l.map[cell] = value;
  Changed();
}

void CQJOverlayCtrl::LayerMember(int32_t dispid, uint32_t kind, const MemberArgs& args,
                                 Variant* result) {
  const int16_t index = args.Integer(0);
  BGLayer& l = CheckedLayer(index);
  if (kind == kZbxInvokeGet) {
    switch (dispid) {
      case kxBGSize:
        *result = Variant::Integer(l.xBGSize);
        return;
      case kyBGSize:
        *result = Variant::Integer(l.yBGSize);
        return;
      case kxScrollPos:
        *result = Variant::Long(l.xScrollPos);
        return;
      case kyScrollPos:
        *result = Variant::Long(l.yScrollPos);
        return;
      case kbLoopX:
        *result = Variant::Boolean(l.bLoopX);
        return;
      case kbLoopY:
        *result = Variant::Boolean(l.bLoopY);
        return;
      case kbBGTransparent:
        *result = Variant::Boolean(l.bBGTransparent);
        return;
      case knBGTransparentIndex:
        *result = Variant::Long(l.nBGTransparentIndex);
        return;
    }
    return;
  }
  const Variant& v = args.value();
  switch (dispid) {
    case kxBGSize:
    case kyBGSize: {
      const int16_t size = v.integer();
      if (size <= 0) Check(OverlayError::kIllegalFunctionCall);
      ResizeLayerChecked(index, dispid == kxBGSize ? size : l.xBGSize,
                         dispid == kyBGSize ? size : l.yBGSize);
      break;
    }
    case kxScrollPos:
      l.xScrollPos = v.long_value();
      break;
    case kyScrollPos:
      l.yScrollPos = v.long_value();
      break;
    case kbLoopX:
      l.bLoopX = v.boolean();
      break;
    case kbLoopY:
      l.bLoopY = v.boolean();
      break;
    case kbBGTransparent:
      l.bBGTransparent = v.boolean();
      break;
    case knBGTransparentIndex:
      l.nBGTransparentIndex = v.long_value();
      break;
  }
  Changed();
}

void CQJOverlayCtrl::ObjectMember(int32_t dispid, uint32_t kind, const MemberArgs& args,
                                  Variant* result) {
  OBJRecord& o = CheckedObject(args.Integer(0));
  if (dispid == kidxOBJBitmap) {
    if (kind == kZbxInvokeGet) {
      *result = Variant::Integer(o.idxOBJBitmap);
    } else {
      o.idxOBJBitmap = args.value().integer();
      Changed();
    }
    return;
  }
  int32_t* field = nullptr;
  switch (dispid) {
    case kxOBJPos:
      field = &o.xOBJPos;
      break;
    case kyOBJPos:
      field = &o.yOBJPos;
      break;
    case kxOBJSize:
      field = &o.xOBJSize;
      break;
    case kyOBJSize:
      field = &o.yOBJSize;
      break;
    case kxOBJSrcPos:
      field = &o.xOBJSrcPos;
      break;
    case kyOBJSrcPos:
      field = &o.yOBJSrcPos;
      break;
    case kzOBJPos:
      field = &o.zOBJPos;
      break;
    case knOBJTransparentIndex:
      field = &o.nOBJTransparentIndex;
      break;
    default:
      return;
  }
  if (kind == kZbxInvokeGet) {
    *result = Variant::Long(*field);
  } else {
    *field = args.value().long_value();
    Changed();
  }
}

std::string CQJOverlayCtrl::VersionText() const {
  std::vector<uint8_t> block;
  if (VersionInfoSize(ThisModulePath()) == 0 || !ReadVersionInfo(ThisModulePath(), &block)) {
    return "No version information available.";
  }
  return QueryVersionValue(block, "\\StringFileInfo\\040904B0\\FileVersion").value_or("");
}

void CQJOverlayCtrl::ShowAboutBox() {
  DialogTemplate about("About QJOverlay Control", 260, 55, "MS Sans Serif", 8);
  // The item names the module's icon resource the host shows.
  about.Add(kZbxItemIcon, -1, "1", 10, 10, 20, 20);
  about.Add(kZbxItemLabel, -1, "QJOverlay Control-3, Version 1.0", 40, 10, 170, 8);
  about.Add(kZbxItemDefaultButton, kZbxIdOk, "OK", 221, 7, 32, 14);
  RunDialog(about.get(), nullptr);
}

void CQJOverlayCtrl::ExchangeLayer(PropExchange& px, int i, BGLayer& l) {
  px.Integer(Key("xBGSize", i).c_str(), &l.xBGSize, 32);
  px.Integer(Key("yBGSize", i).c_str(), &l.yBGSize, 32);
  px.Long(Key("xScrollPos", i).c_str(), &l.xScrollPos, 0);
  px.Long(Key("yScrollPos", i).c_str(), &l.yScrollPos, 0);
  px.Boolean(Key("bLoopX", i).c_str(), &l.bLoopX, false);
  px.Boolean(Key("bLoopY", i).c_str(), &l.bLoopY, false);
  px.Boolean(Key("bBGTransparent", i).c_str(), &l.bBGTransparent, false);
  px.Long(Key("nBGTransparentIndex", i).c_str(), &l.nBGTransparentIndex, -1);
}

void CQJOverlayCtrl::ExchangeObject(PropExchange& px, int i, OBJRecord& o) {
  px.Long(Key("xOBJPos", i).c_str(), &o.xOBJPos, 0);
  px.Long(Key("yOBJPos", i).c_str(), &o.yOBJPos, 0);
  px.Long(Key("zOBJPos", i).c_str(), &o.zOBJPos, 0);
  px.Long(Key("xOBJSize", i).c_str(), &o.xOBJSize, 0);
  px.Long(Key("yOBJSize", i).c_str(), &o.yOBJSize, 0);
  px.Long(Key("xOBJSrcPos", i).c_str(), &o.xOBJSrcPos, 0);
  px.Long(Key("yOBJSrcPos", i).c_str(), &o.yOBJSrcPos, 0);
  px.Integer(Key("idxOBJBitmap", i).c_str(), &o.idxOBJBitmap, -1);
  px.Long(Key("nOBJTransparentIndex", i).c_str(), &o.nOBJTransparentIndex, -1);
}

void CQJOverlayCtrl::DoPropExchange(PropExchange& px) {
  ExchangeVersion(px, kStateVersion);
  ExchangeStockProps(px);
  px.Integer("DefBGChip", &scene_.DefBGChip, 0);
  px.Integer("xVirtualBuffer", &scene_.xVirtualBuffer, 640);
  px.Integer("yVirtualBuffer", &scene_.yVirtualBuffer, 480);
  px.Integer("ColorBitsOfVirtualBuffer", &scene_.ColorBitsOfVirtualBuffer, 8);
  px.Integer("BGDepth", &scene_.BGDepth, 1);

  // The stream holds as many layer records as the stored BGDepth says.
  int stored_layers = scene_.BGDepth;
  if (px.IsLoading()) {
    // The table has 16 slots: a stored depth outside 0..15 is refused as the put refuses it
    // and limited to that range, while all stored layer records are still read.
    int depth = scene_.BGDepth;
    if (depth < 0 || depth > kMaxBGDepth) {
      RaiseControlError(OverlayError::kBadArrayIndex, true);
      depth = std::clamp(depth, 0, kMaxBGDepth);
    }
    if (!scene_.SetLayerCount(depth)) RaiseControlError(OverlayError::kOutOfMemory, true);
  }
  for (int i = 0; i < stored_layers; ++i) {
    if (i < scene_.BGDepth && scene_.layers[i]) {
      BGLayer& layer = *scene_.layers[i];
      ExchangeLayer(px, i, layer);
      if (px.IsLoading() && !scene_.ResizeLayer(i, layer.xBGSize, layer.yBGSize)) {
        RaiseControlError(OverlayError::kOutOfMemory, true);
      }
    } else {
      BGLayer dropped;
      ExchangeLayer(px, i, dropped);
    }
    if (px.failed()) return;
  }
  for (int i = 0; i < kObjectCount && !px.failed(); ++i) ExchangeObject(px, i, scene_.objects[i]);
}

void CQJOverlayCtrl::OnResetState() {
  ControlBase::OnResetState();
  if (scene_.virtual_buffer.store) {
    std::fill(scene_.virtual_buffer.store->bytes.begin(), scene_.virtual_buffer.store->bytes.end(),
              0);
  }
  scene_.SetLayerCount(1);
  scene_.DefBGChip = 0;
  scene_.xVirtualBuffer = 640;
  scene_.yVirtualBuffer = 480;
  scene_.ColorBitsOfVirtualBuffer = 8;
}

void CQJOverlayCtrl::OnDraw(const ZbxSurface& target, const ZbxRect& view) {
  TargetSurface surface;
  surface.pixels = target.pixels;
  surface.width = target.width;
  surface.height = target.height;
  surface.pitch = static_cast<ptrdiff_t>(target.pitch) * 4;
  const ViewRect rect{view.left, view.top, view.right - view.left, view.bottom - view.top};
  scene_.back_color = ColorToPixel(back_color());
  scene_.ComposeFrame(surface, rect);
}

void CQJOverlayCtrl::OnMouseMessage(uint32_t message, uint32_t key_state, int32_t x, int32_t y) {
  static constexpr int32_t kEventOf[] = {0,          kLButtonDown, kLButtonUp, kRButtonDown,
                                         kRButtonUp, kMButtonDown, kMButtonUp, kMouseMovePixel};
  FireEvent(kEventOf[message],
            {Variant::Integer(static_cast<int16_t>(key_state & 0xFFFF)),
             Variant::Integer(static_cast<int16_t>(x)), Variant::Integer(static_cast<int16_t>(y))});
  ControlBase::OnMouseMessage(message, key_state, x, y);
}

}  // namespace zbx
