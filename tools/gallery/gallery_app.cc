#include "tools/gallery/gallery_app.h"

#include "shell/app/platform.h"
#include "tools/gallery/gallery_windows.h"

namespace zbx {

void GalleryApp::Start(Platform& platform) {
  platform_ = &platform;
  platform.help().SetHelpFile(platform.app_dir() + "/ZBRX32.HLP");
  platform.msgbox().SetDefaultTitle("ズブリクス");
  platform.ui().Open<GalleryWindow>(platform)->Show();
}

void GalleryApp::DumpState(StateWriter& out) const {
  out.Put("program", "gallery");
  if (platform_ != nullptr) out.Put("AppDir", platform_->app_dir());
}

}  // namespace zbx
