#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "component/abi.h"

// In the global namespace, beside ZbxGuid, so that lookup finds them everywhere.
bool operator==(const ZbxGuid& a, const ZbxGuid& b);
inline bool operator!=(const ZbxGuid& a, const ZbxGuid& b) { return !(a == b); }

namespace zbx {

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hexadecimal.
std::string FormatGuid(const ZbxGuid& guid);
// Accepts the braced form above in either case; nullopt for anything else.
std::optional<ZbxGuid> ParseGuid(std::string_view text);

// Interface identifiers of the framework's interfaces.
extern const ZbxGuid kIidUnknown;
extern const ZbxGuid kIidClassFactory;
extern const ZbxGuid kIidDispatch;
extern const ZbxGuid kIidControl;
extern const ZbxGuid kIidSite;
extern const ZbxGuid kIidPropertyBag;
extern const ZbxGuid kIidPropertyPage;

}  // namespace zbx
