#pragma once

#include "shell/app/application.h"

namespace zbx {

// The widget gallery: every control and drawing operation of the platform layer on a few
// windows. Also the program zbx-run runs until the game exists.
class GalleryApp final : public Application {
 public:
  void Start(Platform& platform) override;
  void DumpState(StateWriter& out) const override;

 private:
  Platform* platform_ = nullptr;
};

}  // namespace zbx
