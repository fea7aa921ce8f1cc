#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "component/loader.h"
#include "shell/controls/hosted_view.h"
#include "shell/controlsite/hosted_control.h"

namespace zbx {

// The play screen's stored controls (the form-state file, program resource ZBX_FORM 1):
// creates `QJOverlay3` in overlay_view at its stored place and `QJAr11` without a view, each
// from its stored class and loaded from its stored state. Throws ControlError.
void LoadPlayFormControls(ModuleLoader& loader, std::span<const uint8_t> form,
                          HostedView& overlay_view, std::unique_ptr<HostedControl>* overlay,
                          std::unique_ptr<HostedControl>* archive);

// The same from the program's own resource.
void LoadPlayFormControls(ModuleLoader& loader, HostedView& overlay_view,
                          std::unique_ptr<HostedControl>* overlay,
                          std::unique_ptr<HostedControl>* archive);

}  // namespace zbx
