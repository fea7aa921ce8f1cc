#pragma once

#include "component/abi.h"

namespace zbx {

// The modal "About QJAr1 Control" dialog, shown through the host's dialog service.
void ShowQJAr1AboutBox(ZbxSite* site);

}  // namespace zbx
