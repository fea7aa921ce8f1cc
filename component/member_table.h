#pragma once
// Static descriptions of a control's members and events.

#include <cstdint>
#include <span>
#include <string_view>

#include "component/abi.h"

namespace zbx {

struct MemberDef {
  int32_t dispid;
  const char* name;
  uint32_t kinds;  // ZbxInvokeKind bits
  uint16_t type;   // property type or method result; kZbxEmpty for none
  uint8_t param_count;
  uint16_t param_types[3];
  const char* param_names[3];
};

struct EventDef {
  int32_t dispid;
  const char* name;
  uint8_t param_count;
  uint16_t param_types[7];
  const char* param_names[7];
};

constexpr uint32_t kProperty = kZbxInvokeGet | kZbxInvokePut;
constexpr uint32_t kMethod = kZbxInvokeMethod;

// Stock member and event ids.
constexpr int32_t kDispidBackColor = -501;
constexpr int32_t kDispidRefresh = -550;
constexpr int32_t kDispidAboutBox = -552;
constexpr int32_t kDispidClick = -600;
constexpr int32_t kDispidKeyDown = -602;
constexpr int32_t kDispidKeyPress = -603;
constexpr int32_t kDispidKeyUp = -604;
constexpr int32_t kDispidMouseDown = -605;
constexpr int32_t kDispidMouseMove = -606;
constexpr int32_t kDispidMouseUp = -607;
constexpr int32_t kDispidError = -608;

// Stock properties a control keeps; bit 0 of the stored stock-property mask.
constexpr uint32_t kStockBackColor = 0x1;

// Stock events a control fires.
constexpr uint32_t kStockMouseEvents = 0x1;
constexpr uint32_t kStockKeyEvents = 0x2;
constexpr uint32_t kStockErrorEvent = 0x4;

void FillMemberInfo(const MemberDef& def, ZbxMemberInfo* info);
void FillEventInfo(const EventDef& def, ZbxMemberInfo* info);
bool NameEqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace zbx
