#include "game/stage/play_form.h"

#include "component/form_state.h"
#include "component/guid.h"
#include "shell/resources/resources.h"

namespace zbx {
namespace {

constexpr std::string_view kFormResource = "ZBX_FORM";
constexpr int kPlayForm = 1;

std::string ClassName(const FormControl& c) { return FormatGuid(FormClassGuid(c)); }

}  // namespace

void LoadPlayFormControls(ModuleLoader& loader, std::span<const uint8_t> bytes,
                          HostedView& overlay_view, std::unique_ptr<HostedControl>* overlay,
                          std::unique_ptr<HostedControl>* archive) {
  FormState form;
  if (!DecodeFormState(bytes, &form)) {
    throw ControlError(0, "the play screen's stored controls are damaged");
  }
  for (const FormControl& c : form.controls) {
    if (c.name == "QJOverlay3") {
      overlay_view.Move(c.left, c.top, c.width, c.height);
      *overlay = std::make_unique<HostedControl>(loader, ClassName(c), &overlay_view);
      (*overlay)->Load(c.state);
    } else if (c.name == "QJAr11") {
      *archive = std::make_unique<HostedControl>(loader, ClassName(c), nullptr);
      (*archive)->Load(c.state);
    }
  }
  if (!*overlay || !*archive) {
    throw ControlError(0, "the play screen's stored controls lack QJOverlay3 or QJAr11");
  }
}

void LoadPlayFormControls(ModuleLoader& loader, HostedView& overlay_view,
                          std::unique_ptr<HostedControl>* overlay,
                          std::unique_ptr<HostedControl>* archive) {
  const auto form = FindResource(kFormResource, kPlayForm);
  if (!form) throw ControlError(0, "the program has no stored controls for the play screen");
  LoadPlayFormControls(loader, *form, overlay_view, overlay, archive);
}

}  // namespace zbx
