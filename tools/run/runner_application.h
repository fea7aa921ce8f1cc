#pragma once

#include <memory>

#include "shell/app/application.h"

namespace zbx {

// The program zbx-run runs: the game once it exists, the widget gallery until then.
std::unique_ptr<Application> MakeRunnerApplication();

}  // namespace zbx
