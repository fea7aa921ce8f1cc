#pragma once
// The dispatch interface _DQJOverlay and the event interface _DQJOverlayEvents.

#include <span>

#include "component/member_table.h"

namespace zbx::overlay {

std::span<const MemberDef> OverlayMembers();
std::span<const EventDef> OverlayEvents();

}  // namespace zbx::overlay
