/*
 * Hosts one control object and carries traffic both ways between it and its view. Repaint requests
 * from the control pass through Site to the view; when the view paints, its on_paint callback
 * reaches Paint, which has the control draw. Get, Put and Call flatten their arguments into one
 * raw array and meet in Invoke, which turns a failing status into a ControlError.
 */
#include "shell/controlsite/hosted_control.h"

#include <vector>

#include "component/guid.h"
#include "component/site_base.h"
#include "shell/controls/hosted_view.h"
#include "shell/draw/pixel_region.h"

namespace zbx {
namespace {

std::string StatusText(ZbxStatus status) {
  // "0x", eight digits and the terminator take 11 of the 16 bytes; a status of -1 prints as
  // 0xFFFFFFFF.
  char buf[16];
  snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(status));
  return buf;
}

}  // namespace

// Turns the control's requests into the view's paints.
class HostedControl::Site final : public SiteBase {
 public:
  explicit Site(HostedView* view) : view_(view) {}

  ZbxStatus InvalidateRect(const ZbxRect*) override {
    // The rectangle is ignored, so a partial request asks for the same paint as a full one. With
    // no view the call still reports success.
    if (view_ != nullptr) view_->RequestPaint();
    return 0;
  }
  ZbxStatus Refresh() override {
    if (view_ != nullptr) view_->Refresh();
    return 0;
  }
  ZbxStatus GetAmbientBackColor(uint32_t* color) override {
    *color = 0xC0C0C0;
    return 0;
  }
  ZbxStatus GetViewRect(ZbxRect* rect) override {
    *rect = view_ != nullptr ? ZbxRect{0, 0, view_->width(), view_->height()} : ZbxRect{0, 0, 0, 0};
    return 0;
  }

 private:
  // Borrowed, and null for an invisible control, so each use tests it.
  HostedView* view_;
};

HostedControl::HostedControl(ModuleLoader& loader, std::string_view class_name, HostedView* view)
    : view_(view), site_(std::make_unique<Site>(view)) {
  std::string why;
  const ZbxStatus status = loader.CreateObject(class_name, kIidControl, control_.out(), &why);
  // A zero status with an empty reference also counts as a failure.
  if (status != 0 || !control_) {
    throw ControlError(status, "cannot create " + std::string(class_name) + ": " + why);
  }
  if (control_->QueryInterface(&kIidDispatch, dispatch_.out()) != 0 || !dispatch_) {
    throw ControlError(status, std::string(class_name) + " has no dispatch interface");
  }
  // Both controls want their site before their state.
  control_->SetSite(site_.get());
  // Hooked up after the last throw: a constructor that throws never runs the destructor, so an
  // earlier hook would leave the view calling into a dead object.
  if (view_ != nullptr) view_->on_paint = [this](const PixelRegion& target) { Paint(target); };
}

HostedControl::~HostedControl() {
  // Unhooked first, so that no paint can reach a control that is being let go.
  if (view_ != nullptr) view_->on_paint = nullptr;
  dispatch_.Reset();
  // The control must drop the site before this object's members are destroyed, because site_ is
  // freed with them.
  if (control_) control_->SetSite(nullptr);
  control_.Reset();
}

void HostedControl::InitNew() {
  const ZbxStatus status = control_->InitNew();
  if (status != 0) throw ControlError(status, "InitNew failed: " + StatusText(status));
}

void HostedControl::Load(std::span<const uint8_t> state) {
  uint32_t used = 0;
  const ZbxStatus status = control_->Load(state.data(), static_cast<uint32_t>(state.size()), &used);
  // Partial use is a failure too: 96 bytes used out of 100 throws even when the status is 0.
  if (status != 0 || used != state.size()) {
    throw ControlError(status, "the control's stored state does not load: " + StatusText(status));
  }
}

void HostedControl::Paint(const PixelRegion& target) {
  ZbxSurface s{target.pixels, target.width, target.height, target.pitch};
  ZbxRect view{0, 0, target.width, target.height};
  control_->Draw(&s, &view);
}

Variant HostedControl::Invoke(int32_t dispid, uint32_t kind, const ZbxVariant* args,
                              uint32_t count) {
  ZbxVariant result{};
  ZbxErrorInfo error{};
  const ZbxStatus status = dispatch_->Invoke(dispid, kind, args, count, &result, &error);
  if (status != 0) {
    // The description and code are copied out before ClearErrorInfo. A nonzero error.code wins
    // over the status; with neither code nor description, status -1 from member 5 throws code -1
    // and "member 5 failed: 0xFFFFFFFF".
    std::string text = error.description != nullptr ? error.description : "";
    const int32_t code = error.code != 0 ? error.code : status;
    ClearErrorInfo(&error);
    ClearVariant(&result);
    if (text.empty()) text = "member " + std::to_string(dispid) + " failed: " + StatusText(status);
    throw ControlError(code, text);
  }
  return Variant::Adopt(&result);
}

Variant HostedControl::Get(int32_t dispid, std::initializer_list<Variant> args) {
  std::vector<ZbxVariant> raw;
  for (const Variant& a : args) raw.push_back(a.raw());
  return Invoke(dispid, kZbxInvokeGet, raw.data(), static_cast<uint32_t>(raw.size()));
}

void HostedControl::Put(int32_t dispid, std::initializer_list<Variant> args, const Variant& value) {
  std::vector<ZbxVariant> raw;
  for (const Variant& a : args) raw.push_back(a.raw());
  // The new value goes last, after the index arguments: Put(3, {i}, v) passes i, v with a count of
  // 2.
  raw.push_back(value.raw());
  Invoke(dispid, kZbxInvokePut, raw.data(), static_cast<uint32_t>(raw.size()));
}

Variant HostedControl::Call(int32_t dispid, std::initializer_list<Variant> args) {
  std::vector<ZbxVariant> raw;
  for (const Variant& a : args) raw.push_back(a.raw());
  return Invoke(dispid, kZbxInvokeMethod, raw.data(), static_cast<uint32_t>(raw.size()));
}

}  // namespace zbx
