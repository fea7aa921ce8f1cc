#pragma once

#include <memory>

#include "shell/app/application.h"

namespace zbx {

// The game for the headless runner: recorded sound, a fixed random seed (runs repeat).
std::unique_ptr<Application> MakeGameApplication();

}  // namespace zbx
