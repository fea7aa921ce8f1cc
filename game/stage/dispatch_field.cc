#include "game/stage/dispatch_field.h"

#include "game/stage/control_ids.h"
#include "shell/controls/hosted_view.h"

namespace zbx {
namespace {

int32_t DispidOf(ObjMember m) {
  switch (m) {
    case ObjMember::kIdxOBJBitmap:
      return stage_ids::kidxOBJBitmap;
    case ObjMember::kXOBJPos:
      return stage_ids::kxOBJPos;
    case ObjMember::kYOBJPos:
      return stage_ids::kyOBJPos;
    case ObjMember::kXOBJSize:
      return stage_ids::kxOBJSize;
    case ObjMember::kYOBJSize:
      return stage_ids::kyOBJSize;
    case ObjMember::kXOBJSrcPos:
      return stage_ids::kxOBJSrcPos;
    case ObjMember::kYOBJSrcPos:
      return stage_ids::kyOBJSrcPos;
    case ObjMember::kNOBJTransparentIndex:
      return stage_ids::knOBJTransparentIndex;
  }
  return 0;
}

Variant I(int v) { return Variant::Integer(static_cast<int16_t>(v)); }

}  // namespace

int32_t DispatchField::Get(ObjMember member, int obj) {
  Variant v = overlay_.Get(DispidOf(member), {I(obj)});
  return v.type() == kZbxInteger ? v.integer() : v.long_value();
}

void DispatchField::Set(ObjMember member, int obj, int32_t value) {
  const Variant v = member == ObjMember::kIdxOBJBitmap ? I(value) : Variant::Long(value);
  overlay_.Put(DispidOf(member), {I(obj)}, v);
}

void DispatchField::LoadPalette(const std::string& path) {
  overlay_.Call(stage_ids::kLoadPalette, {Variant::String(path)});
}
void DispatchField::LoadBGBitmap(const std::string& path) {
  overlay_.Call(stage_ids::kLoadBGBitmap, {Variant::String(path)});
}
void DispatchField::LoadOBJBitmap(const std::string& path, int slot) {
  overlay_.Call(stage_ids::kLoadOBJBitmap, {Variant::String(path), I(slot)});
}
void DispatchField::SetBGDepth(int depth) { overlay_.Put(stage_ids::kBGDepth, {}, I(depth)); }
void DispatchField::SetDefBGChip(int chip) { overlay_.Put(stage_ids::kDefBGChip, {}, I(chip)); }
void DispatchField::SetLoopX(int layer, bool on) {
  overlay_.Put(stage_ids::kbLoopX, {I(layer)}, Variant::Boolean(on));
}
void DispatchField::SetLoopY(int layer, bool on) {
  overlay_.Put(stage_ids::kbLoopY, {I(layer)}, Variant::Boolean(on));
}
void DispatchField::SetXBGSize(int layer, int size) {
  overlay_.Put(stage_ids::kxBGSize, {I(layer)}, I(size));
}
void DispatchField::SetYBGSize(int layer, int size) {
  overlay_.Put(stage_ids::kyBGSize, {I(layer)}, I(size));
}
void DispatchField::SetBG(int layer, int x, int y, int chip) {
  overlay_.Put(stage_ids::kBG, {I(layer), I(x), I(y)}, I(chip));
}
int32_t DispatchField::XScrollPos(int layer) {
  return overlay_.Get(stage_ids::kxScrollPos, {I(layer)}).long_value();
}
void DispatchField::SetXScrollPos(int layer, int32_t value) {
  overlay_.Put(stage_ids::kxScrollPos, {I(layer)}, Variant::Long(value));
}
void DispatchField::Refresh() { overlay_.Call(stage_ids::kRefresh); }

int DispatchField::Width() const { return overlay_.view()->width(); }
int DispatchField::Height() const { return overlay_.view()->height(); }
void DispatchField::Place(int left, int top, int width, int height) {
  overlay_.view()->Move(left, top, width, height);
}
void DispatchField::SetVisible(bool on) { overlay_.view()->SetVisible(on); }

std::string DispatchArchive::FileName(const std::string& id_name) {
  return std::string(archive_.Get(stage_ids::kFileName, {Variant::String(id_name)}).string());
}

}  // namespace zbx
