#include "component/member_table.h"

namespace zbx {

void FillMemberInfo(const MemberDef& def, ZbxMemberInfo* info) {
  *info = ZbxMemberInfo{};
  info->dispid = def.dispid;
  info->name = def.name;
  info->kinds = def.kinds;
  info->type = def.type;
  info->param_count = def.param_count;
  for (int i = 0; i < def.param_count && i < 3; ++i) {
    info->param_types[i] = def.param_types[i];
    info->param_names[i] = def.param_names[i];
  }
}

void FillEventInfo(const EventDef& def, ZbxMemberInfo* info) {
  *info = ZbxMemberInfo{};
  info->dispid = def.dispid;
  info->name = def.name;
  info->param_count = def.param_count;
  for (int i = 0; i < def.param_count && i < 7; ++i) {
    info->param_types[i] = def.param_types[i];
    info->param_names[i] = def.param_names[i];
  }
}

bool NameEqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace zbx
