#include "shell/help/help_service.h"

#include "shell/help/help_viewer.h"
#include "shell/window/ui.h"

namespace zbx {

HelpService::HelpService(Ui& ui, TraceSink* trace) : ui_(ui), trace_(trace) {
  ui_.SetHelpHandler([this] { Open(); });
}

void HelpService::Open() {
  if (trace_ != nullptr) trace_->TraceLine("help");
  HelpViewer* viewer = ui_.Find<HelpViewer>();
  if (viewer == nullptr) viewer = ui_.Open<HelpViewer>(path_);
  viewer->Show();
}

}  // namespace zbx
