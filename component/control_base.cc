#include "component/control_base.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "component/dialog_template.h"
#include "component/guid.h"
#include "component/status.h"

namespace zbx {

namespace {

const MemberDef kStockBackColorMember = {
    kDispidBackColor, "BackColor", kProperty, kZbxColor, 0, {}, {}};
const MemberDef kStockRefreshMember = {kDispidRefresh, "Refresh", kMethod, kZbxEmpty, 0, {}, {}};

const EventDef kStockMouse[] = {
    {kDispidMouseDown,
     "MouseDown",
     4,
     {kZbxInteger, kZbxInteger, kZbxInteger, kZbxInteger},
     {"Button", "Shift", "x", "y"}},
    {kDispidMouseMove,
     "MouseMove",
     4,
     {kZbxInteger, kZbxInteger, kZbxInteger, kZbxInteger},
     {"Button", "Shift", "x", "y"}},
    {kDispidMouseUp,
     "MouseUp",
     4,
     {kZbxInteger, kZbxInteger, kZbxInteger, kZbxInteger},
     {"Button", "Shift", "x", "y"}},
};
const EventDef kStockKeys[] = {
    {kDispidKeyDown, "KeyDown", 2, {kZbxInteger, kZbxInteger}, {"KeyCode", "Shift"}},
    {kDispidKeyPress, "KeyPress", 1, {kZbxInteger}, {"KeyAscii"}},
    {kDispidKeyUp, "KeyUp", 2, {kZbxInteger, kZbxInteger}, {"KeyCode", "Shift"}},
};
const EventDef kStockErrorEventDef = {kDispidError,
                                      "Error",
                                      5,
                                      {kZbxInteger, kZbxString, kZbxLong, kZbxString, kZbxLong},
                                      {"Number", "Description", "SCode", "Source", "HelpContext"}};

// A new control is 100 x 50 pixels until its host says otherwise.
constexpr int32_t kDefaultWidthPixels = 100;
constexpr int32_t kDefaultHeightPixels = 50;

// Stock event bits: Shift 1, Ctrl 2, Alt 4; buttons: left 1, right 2, middle 4.
int16_t StockShift(uint32_t key_state) {
  return static_cast<int16_t>(((key_state & kZbxStateShift) ? 1 : 0) |
                              ((key_state & kZbxStateCtrl) ? 2 : 0) |
                              ((key_state & kZbxStateAlt) ? 4 : 0));
}
int16_t StockButtons(uint32_t key_state) {
  return static_cast<int16_t>(((key_state & kZbxStateLeft) ? 1 : 0) |
                              ((key_state & kZbxStateRight) ? 2 : 0) |
                              ((key_state & kZbxStateMiddle) ? 4 : 0));
}

void FillErrorInfo(ZbxErrorInfo* error, ZbxStatus code, std::string_view text, const char* source) {
  if (error == nullptr) return;
  error->code = code;
  error->help_context = 0;
  error->description = AllocString(text);
  error->source = AllocString(source != nullptr ? source : "");
}

}  // namespace

ControlBase::ControlBase(const ClassInfo& info, std::span<const MemberDef> members,
                         std::span<const EventDef> events, uint32_t stock_props,
                         uint32_t stock_events)
    : info_(info),
      members_(members.begin(), members.end()),
      events_(events.begin(), events.end()),
      stock_props_(stock_props),
      extent_{PixelsToHimetric(kDefaultWidthPixels), PixelsToHimetric(kDefaultHeightPixels)} {
  if (stock_props & kStockBackColor) members_.push_back(kStockBackColorMember);
  members_.push_back(kStockRefreshMember);
  if (stock_events & kStockMouseEvents)
    events_.insert(events_.end(), std::begin(kStockMouse), std::end(kStockMouse));
  if (stock_events & kStockKeyEvents)
    events_.insert(events_.end(), std::begin(kStockKeys), std::end(kStockKeys));
  if (stock_events & kStockErrorEvent) events_.push_back(kStockErrorEventDef);
}

ControlBase::~ControlBase() {
  if (site_ != nullptr) site_->Release();
}

ZbxStatus ControlBase::QueryInterface(const ZbxGuid* iid, void** out) {
  if (out == nullptr) return kStatusPointer;
  *out = nullptr;
  if (iid == nullptr) return kStatusNoInterface;
  if (*iid == kIidUnknown || *iid == kIidControl) {
    *out = static_cast<ZbxControl*>(this);
  } else if (*iid == kIidDispatch) {
    *out = static_cast<ZbxDispatch*>(this);
  } else {
    return kStatusNoInterface;
  }
  AddRef();
  return kZbxOk;
}

uint32_t ControlBase::Release() {
  const uint32_t refs = life_.Release();
  if (refs == 0) delete this;
  return refs;
}

ZbxStatus ControlBase::SetSite(ZbxSite* site) {
  if (site != nullptr) site->AddRef();
  if (site_ != nullptr) site_->Release();
  site_ = site;
  return kZbxOk;
}

ZbxStatus ControlBase::RunExchange(PropExchange& px) {
  try {
    DoPropExchange(px);
  } catch (const std::bad_alloc&) {
    return kStatusOutOfMemory;
  } catch (...) {
    return kStatusFail;
  }
  return px.failed() ? kStatusStateTooShort : kZbxOk;
}

void ControlBase::OnResetState() {
  back_color_ = 0x00FFFFFF;
  if (site_ != nullptr) site_->GetAmbientBackColor(&back_color_);
  PropExchange px = PropExchange::Reset();
  loading_ = true;
  DoPropExchange(px);
  loading_ = false;
}

ZbxStatus ControlBase::InitNew() {
  try {
    OnResetState();
  } catch (const std::bad_alloc&) {
    loading_ = false;
    return kStatusOutOfMemory;
  } catch (...) {
    loading_ = false;
    return kStatusFail;
  }
  modified_ = false;
  InvalidateControl();
  return kZbxOk;
}

ZbxStatus ControlBase::Load(const uint8_t* data, uint32_t size, uint32_t* used) {
  if (data == nullptr && size != 0) return kStatusPointer;
  PropExchange px = PropExchange::StreamLoad(data, size);
  loading_ = true;
  const ZbxStatus status = RunExchange(px);
  loading_ = false;
  if (used != nullptr) *used = static_cast<uint32_t>(px.used());
  modified_ = false;
  InvalidateControl();
  return status;
}

ZbxStatus ControlBase::Save(uint8_t** data, uint32_t* size, int32_t clear_dirty) {
  if (data == nullptr || size == nullptr) return kStatusPointer;
  *data = nullptr;
  *size = 0;
  PropExchange px = PropExchange::StreamSave();
  const ZbxStatus status = RunExchange(px);
  if (status != kZbxOk) return status;
  const std::vector<uint8_t>& bytes = px.bytes();
  *data = static_cast<uint8_t*>(ZbxAlloc(bytes.size()));
  if (*data == nullptr) return kStatusOutOfMemory;
  if (!bytes.empty()) std::memcpy(*data, bytes.data(), bytes.size());
  *size = static_cast<uint32_t>(bytes.size());
  if (clear_dirty) modified_ = false;
  return kZbxOk;
}

ZbxStatus ControlBase::LoadKeyed(ZbxPropertyBag* bag) {
  if (bag == nullptr) return kStatusPointer;
  PropExchange px = PropExchange::KeyedLoad(bag);
  loading_ = true;
  const ZbxStatus status = RunExchange(px);
  loading_ = false;
  modified_ = false;
  InvalidateControl();
  return status;
}

ZbxStatus ControlBase::SaveKeyed(ZbxPropertyBag* bag, int32_t clear_dirty) {
  if (bag == nullptr) return kStatusPointer;
  PropExchange px = PropExchange::KeyedSave(bag);
  const ZbxStatus status = RunExchange(px);
  if (status == kZbxOk && clear_dirty) modified_ = false;
  return status;
}

ZbxStatus ControlBase::GetExtent(ZbxSize* extent) {
  if (extent == nullptr) return kStatusPointer;
  *extent = extent_;
  return kZbxOk;
}

ZbxStatus ControlBase::SetExtent(const ZbxSize* extent) {
  if (extent == nullptr) return kStatusPointer;
  extent_ = *extent;
  return kZbxOk;
}

ZbxStatus ControlBase::Draw(const ZbxSurface* target, const ZbxRect* view) {
  if (target == nullptr || view == nullptr || target->pixels == nullptr) return kStatusPointer;
  try {
    OnDraw(*target, *view);
  } catch (...) {
    return kStatusFail;
  }
  return kZbxOk;
}

void ControlBase::OnDraw(const ZbxSurface& target, const ZbxRect& view) {
  const uint32_t pixel = ColorToPixel(back_color_);
  const int32_t left = std::max(0, view.left), top = std::max(0, view.top);
  const int32_t right = std::min(target.width, view.right);
  const int32_t bottom = std::min(target.height, view.bottom);
  for (int32_t y = top; y < bottom; ++y) {
    std::fill(target.pixels + static_cast<size_t>(y) * target.pitch + left,
              target.pixels + static_cast<size_t>(y) * target.pitch + right, pixel);
  }
}

ZbxStatus ControlBase::OnMouse(uint32_t message, uint32_t key_state, int32_t x, int32_t y) {
  if (message < kZbxLeftDown || message > kZbxMouseMove) return kStatusInvalidArg;
  try {
    OnMouseMessage(message, key_state, x, y);
  } catch (...) {
    return kStatusFail;
  }
  return kZbxOk;
}

void ControlBase::OnMouseMessage(uint32_t message, uint32_t key_state, int32_t x, int32_t y) {
  FireStockMouse(message, key_state, x, y);
}

void ControlBase::FireStockMouse(uint32_t message, uint32_t key_state, int32_t x, int32_t y) {
  int32_t dispid;
  int16_t button;
  switch (message) {
    case kZbxLeftDown:
      dispid = kDispidMouseDown, button = 1;
      break;
    case kZbxLeftUp:
      dispid = kDispidMouseUp, button = 1;
      break;
    case kZbxRightDown:
      dispid = kDispidMouseDown, button = 2;
      break;
    case kZbxRightUp:
      dispid = kDispidMouseUp, button = 2;
      break;
    case kZbxMiddleDown:
      dispid = kDispidMouseDown, button = 4;
      break;
    case kZbxMiddleUp:
      dispid = kDispidMouseUp, button = 4;
      break;
    default:
      dispid = kDispidMouseMove, button = StockButtons(key_state);
      break;
  }
  FireEvent(dispid,
            {Variant::Integer(button), Variant::Integer(StockShift(key_state)),
             Variant::Integer(static_cast<int16_t>(x)), Variant::Integer(static_cast<int16_t>(y))});
}

ZbxStatus ControlBase::OnKey(uint32_t message, uint32_t key_code, uint32_t key_state) {
  if (message < kZbxKeyDown || message > kZbxKeyChar) return kStatusInvalidArg;
  try {
    OnKeyMessage(message, key_code, key_state);
  } catch (...) {
    return kStatusFail;
  }
  return kZbxOk;
}

void ControlBase::OnKeyMessage(uint32_t message, uint32_t key_code, uint32_t key_state) {
  const Variant code = Variant::Integer(static_cast<int16_t>(key_code));
  if (message == kZbxKeyChar) {
    FireEvent(kDispidKeyPress, {code});
  } else {
    FireEvent(message == kZbxKeyDown ? kDispidKeyDown : kDispidKeyUp,
              {code, Variant::Integer(StockShift(key_state))});
  }
}

ZbxStatus ControlBase::DoVerb(int32_t verb) {
  if (verb == kZbxVerbPrimary) return kZbxOk;
  if (verb != kZbxVerbProperties) return kStatusNotImplemented;
  try {
    OnProperties();
  } catch (const std::bad_alloc&) {
    return kStatusOutOfMemory;
  } catch (...) {
    return kStatusFail;
  }
  return kZbxOk;
}

void ControlBase::OnProperties() {
  // The frame: each page's items below a caption tab, with OK, Cancel and Apply.
  for (const ZbxGuid& clsid : info_.pages) {
    ZbxUnknown* object = CreateModuleObject(clsid);
    if (object == nullptr) continue;
    ZbxPropertyPage* page = nullptr;
    object->QueryInterface(&kIidPropertyPage, reinterpret_cast<void**>(&page));
    object->Release();
    if (page == nullptr) continue;
    const ZbxDialogTemplate* page_tmpl = nullptr;
    page->SetObject(static_cast<ZbxDispatch*>(this));
    if (page->GetPageInfo(&page_tmpl) == kZbxOk && page_tmpl != nullptr) {
      const int16_t width = static_cast<int16_t>(std::max<int>(page_tmpl->width + 14, 200));
      const int16_t height = static_cast<int16_t>(page_tmpl->height + 44);
      DialogTemplate frame(std::string(info_.type_name) + " Properties", width, height,
                           page_tmpl->font ? page_tmpl->font : "MS Sans Serif",
                           page_tmpl->point_size);
      frame.Add(kZbxItemGroup, -1, page_tmpl->caption ? page_tmpl->caption : "", 4, 4,
                static_cast<int16_t>(width - 8), static_cast<int16_t>(page_tmpl->height + 16));
      frame.AddItemsOf(*page_tmpl, 7, 16);
      const int16_t row = static_cast<int16_t>(height - 20);
      frame.Add(kZbxItemDefaultButton, kZbxIdOk, "OK", static_cast<int16_t>(width - 162), row, 50,
                14);
      frame.Add(kZbxItemButton, kZbxIdCancel, "Cancel", static_cast<int16_t>(width - 108), row, 50,
                14);
      frame.Add(kZbxItemButton, kZbxIdApply, "Apply", static_cast<int16_t>(width - 54), row, 50,
                14);
      DialogHandler handler(nullptr, [page](ZbxDialog* dialog, int32_t id, uint32_t) {
        if (id == kZbxIdOk || id == kZbxIdApply) page->Apply();
        if (id == kZbxIdApply) return true;
        return false;
      });
      RunDialog(frame.get(), &handler);
    }
    page->SetObject(nullptr);
    page->Release();
  }
}

void ControlBase::ExchangeVersion(PropExchange& px, uint32_t default_version) {
  // Written always; kept but not interpreted when read.
  int32_t version = static_cast<int32_t>(default_version);
  px.Long("StateVersion", &version, static_cast<int32_t>(default_version));
  version_ = static_cast<uint32_t>(version);
}

void ControlBase::ExchangeStockProps(PropExchange& px) {
  int32_t width = extent_.width, height = extent_.height;
  const ZbxSize initial = extent_;
  px.Long("ExtentWidth", &width, initial.width);
  px.Long("ExtentHeight", &height, initial.height);
  if (px.IsLoading()) extent_ = {width, height};
  int32_t mask = static_cast<int32_t>(stock_props_ & kStockBackColor);
  px.Long("StockProperties", &mask, static_cast<int32_t>(stock_props_ & kStockBackColor));
  // A stored mask says which stock values follow, whatever this class keeps.
  if (mask & kStockBackColor) {
    int32_t color = static_cast<int32_t>(back_color_);
    px.Long("BackColor", &color, static_cast<int32_t>(back_color_));
    if (px.IsLoading() && (stock_props_ & kStockBackColor)) {
      back_color_ = static_cast<uint32_t>(color);
    }
  }
}

void ControlBase::FireEvent(int32_t dispid, std::initializer_list<Variant> args) {
  if (site_ == nullptr) return;
  std::vector<ZbxVariant> raw;
  raw.reserve(args.size());
  for (const Variant& arg : args) raw.push_back(arg.raw());
  site_->FireEvent(dispid, raw.data(), static_cast<uint32_t>(raw.size()));
}

void ControlBase::FireEvent(int32_t dispid, const std::vector<Variant>& args) {
  if (site_ == nullptr) return;
  std::vector<ZbxVariant> raw;
  raw.reserve(args.size());
  for (const Variant& arg : args) raw.push_back(arg.raw());
  site_->FireEvent(dispid, raw.data(), static_cast<uint32_t>(raw.size()));
}

void ControlBase::FireError(ZbxStatus code, std::string_view text) {
  FireEvent(kDispidError,
            {Variant::Integer(static_cast<int16_t>(code & 0xFFFF)), Variant::String(text),
             Variant::Long(code), Variant::String(info_.prog_id), Variant::Long(0)});
}

void ControlBase::InvalidateControl() {
  if (site_ != nullptr) site_->InvalidateRect(nullptr);
}

void ControlBase::RefreshControl() {
  if (site_ != nullptr) site_->Refresh();
}

int32_t ControlBase::RunDialog(const ZbxDialogTemplate* tmpl, ZbxDialogHandler* handler) {
  int32_t result = -1;
  if (site_ == nullptr || site_->RunDialog(tmpl, handler, &result) != kZbxOk) return -1;
  return result;
}

int32_t ControlBase::MessageBox(std::string_view text, uint32_t flags) {
  int32_t result = -1;
  if (site_ == nullptr) return -1;
  const std::string copy(text);
  if (site_->MessageBox(copy.c_str(), nullptr, flags, &result) != kZbxOk) return -1;
  return result;
}

const MemberDef* ControlBase::FindMember(int32_t dispid) const {
  for (const MemberDef& member : members_) {
    if (member.dispid == dispid) return &member;
  }
  return nullptr;
}

ZbxStatus ControlBase::GetMemberId(const char* name, int32_t* dispid) {
  if (name == nullptr || dispid == nullptr) return kStatusPointer;
  for (const MemberDef& member : members_) {
    if (NameEqualsIgnoringCase(member.name, name)) {
      *dispid = member.dispid;
      return kZbxOk;
    }
  }
  return kStatusUnknownName;
}

ZbxStatus ControlBase::GetMemberInfo(uint32_t index, ZbxMemberInfo* info) {
  if (info == nullptr) return kStatusPointer;
  if (index >= members_.size()) return kZbxFalse;
  FillMemberInfo(members_[index], info);
  return kZbxOk;
}

ZbxStatus ControlBase::GetEventInfo(uint32_t index, ZbxMemberInfo* info) {
  if (info == nullptr) return kStatusPointer;
  if (index >= events_.size()) return kZbxFalse;
  FillEventInfo(events_[index], info);
  return kZbxOk;
}

ZbxStatus ControlBase::Invoke(int32_t dispid, uint32_t kind, const ZbxVariant* args,
                              uint32_t arg_count, ZbxVariant* result, ZbxErrorInfo* error) {
  if (result != nullptr) *result = ZbxVariant{};
  if (error != nullptr) *error = ZbxErrorInfo{};
  if (args == nullptr && arg_count != 0) return kStatusPointer;
  const MemberDef* member = FindMember(dispid);
  if (member == nullptr || (member->kinds & kind) == 0 ||
      (kind != kZbxInvokeMethod && kind != kZbxInvokeGet && kind != kZbxInvokePut)) {
    return kStatusMemberNotFound;
  }
  try {
    return InvokeChecked(*member, kind, args, arg_count, result);
  } catch (const AutomationErrorRaised& raised) {
    FillErrorInfo(error, raised.code, raised.text, info_.prog_id);
    return kStatusExceptionOccurred;
  } catch (const std::bad_alloc&) {
    return kStatusOutOfMemory;
  } catch (...) {
    return kStatusFail;
  }
}

ZbxStatus ControlBase::InvokeChecked(const MemberDef& member, uint32_t kind, const ZbxVariant* args,
                                     uint32_t arg_count, ZbxVariant* result) {
  const uint32_t expected = member.param_count + (kind == kZbxInvokePut ? 1u : 0u);
  if (arg_count != expected) return kStatusBadParamCount;
  std::vector<Variant> converted(member.param_count);
  for (uint32_t i = 0; i < member.param_count; ++i) {
    const ZbxStatus status = CoerceVariant(args[i], member.param_types[i], &converted[i]);
    if (status != kZbxOk) return status;
  }
  Variant value;
  if (kind == kZbxInvokePut) {
    const ZbxStatus status = CoerceVariant(args[member.param_count], member.type, &value);
    if (status != kZbxOk) return status;
  }
  const MemberArgs member_args(std::move(converted), std::move(value));
  Variant out;
  const auto variable = variables_.find(member.dispid);
  if (variable != variables_.end()) {
    if (kind == kZbxInvokePut) {
      *variable->second = member_args.value().integer();
      OnVariableChanged(member.dispid);
    } else {
      out = Variant::Integer(*variable->second);
    }
  } else if (member.dispid == kDispidBackColor || member.dispid == kDispidRefresh) {
    InvokeStock(member, kind, member_args, &out);
  } else {
    InvokeMember(member, kind, member_args, &out);
  }
  if (kind == kZbxInvokePut || member.type == kZbxEmpty || result == nullptr) return kZbxOk;
  Variant typed;
  const ZbxStatus status = CoerceVariant(out.raw(), member.type, &typed);
  if (status != kZbxOk) return status;
  typed.Release(result);
  return kZbxOk;
}

void ControlBase::InvokeStock(const MemberDef& member, uint32_t kind, const MemberArgs& args,
                              Variant* result) {
  if (member.dispid == kDispidRefresh) {
    RefreshControl();
    return;
  }
  if (kind == kZbxInvokeGet) {
    *result = Variant::Color(back_color_);
    return;
  }
  back_color_ = args.value().color();
  SetModifiedFlag();
  OnBackColorChanged();
}

}  // namespace zbx
