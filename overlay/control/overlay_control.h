#pragma once
// CQJOverlayCtrl: the overlay display control on the component framework. Its scene and pixel
// engine are the compositor's OverlayScene; this class maps members, events and stored state
// onto it.

#include <cstdint>
#include <string>

#include "component/control_base.h"
#include "overlay/compositor/overlay_error.h"
#include "overlay/compositor/overlay_scene.h"

namespace zbx {

class CQJOverlayCtrl final : public ControlBase {
 public:
  CQJOverlayCtrl();

  const OverlayScene& scene() const { return scene_; }

 protected:
  void InvokeMember(const MemberDef& member, uint32_t kind, const MemberArgs& args,
                    Variant* result) override;
  void DoPropExchange(PropExchange& px) override;
  void OnResetState() override;
  void OnDraw(const ZbxSurface& target, const ZbxRect& view) override;
  void OnMouseMessage(uint32_t message, uint32_t key_state, int32_t x, int32_t y) override;
  void OnVariableChanged(int32_t dispid) override;

 private:
  // Raises to the caller inside a member, or fires the error event while properties load.
  void RaiseControlError(OverlayError error, bool fire);
  void Check(OverlayError error) { RaiseControlError(error, false); }
  // A member that changed the scene: modified flag and a deferred repaint.
  void Changed();

  BGLayer& CheckedLayer(int16_t layer);
  OBJRecord& CheckedObject(int16_t object);
  const BitmapFile& CheckedSlot(int16_t slot);
  const BmpLayout& LoadedBGLayout();

  void LayerMember(int32_t dispid, uint32_t kind, const MemberArgs& args, Variant* result);
  void ObjectMember(int32_t dispid, uint32_t kind, const MemberArgs& args, Variant* result);
  void BGMember(uint32_t kind, const MemberArgs& args, Variant* result);
  void ResizeLayerChecked(int16_t layer, int16_t x_size, int16_t y_size);
  void ShowAboutBox();
  std::string VersionText() const;

  void ExchangeLayer(PropExchange& px, int index, BGLayer& layer);
  void ExchangeObject(PropExchange& px, int index, OBJRecord& object);

  OverlayScene scene_;
};

}  // namespace zbx
