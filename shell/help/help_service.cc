/*
 * Connects the Ui's help requests to a single HelpViewer, which is opened on first use and reused
 * while it can be found.
 */
#include "shell/help/help_service.h"

#include "shell/help/help_viewer.h"
#include "shell/window/ui.h"

namespace zbx {

HelpService::HelpService(Ui& ui, TraceSink* trace) : ui_(ui), trace_(trace) {
  // The handler captures this, so the service must stay at its address and outlive any call the Ui
  // makes to it.
  ui_.SetHelpHandler([this](const std::string& topic) { Open(topic); });
}

void HelpService::Open(const std::string& topic) {
  if (trace_ != nullptr) trace_->TraceLine(topic.empty() ? "help" : "help " + topic);
  HelpViewer* viewer = ui_.Find<HelpViewer>();
  if (viewer == nullptr) {
    viewer = ui_.Open<HelpViewer>(path_, topic);
  } else {
    // An open viewer gets only the topic; path_ is used when a new one is opened.
    viewer->ShowTopic(topic);
  }
  viewer->Show();
}

}  // namespace zbx
