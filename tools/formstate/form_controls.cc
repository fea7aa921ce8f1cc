#include "tools/formstate/form_controls.h"

#include <cstring>

#include "component/guid.h"
#include "component/status.h"

namespace zbx {
namespace {

std::string StatusHex(ZbxStatus status) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<uint32_t>(status));
  return text;
}

}  // namespace

bool CreateFormControls(const FormState& form, ModuleLoader& loader,
                        const std::function<ZbxSite*(const FormControl&)>& site_for,
                        std::vector<LoadedFormControl>* loaded, std::string* error) {
  for (const FormControl& stored : form.controls) {
    LoadedFormControl made{&stored, {}, {}};
    std::string reason;
    const std::string class_name = FormatGuid(FormClassGuid(stored));
    ZbxStatus status = loader.CreateObject(class_name, kIidControl, made.control.out(), &reason);
    if (status == kZbxOk) {
      made.control->QueryInterface(&kIidDispatch, made.dispatch.out());
      made.control->SetSite(site_for ? site_for(stored) : nullptr);
      uint32_t used = 0;
      status = made.control->Load(stored.state.data(), static_cast<uint32_t>(stored.state.size()),
                                  &used);
      if (status == kZbxOk && used != stored.state.size()) {
        status = kStatusStateInvalid;
        reason = "state not used whole";
      }
    }
    if (status != kZbxOk) {
      *error = stored.name + " (" + class_name + "): " + StatusHex(status) +
               (reason.empty() ? "" : " " + reason);
      if (made.control) made.control->SetSite(nullptr);
      return false;
    }
    loaded->push_back(std::move(made));
  }
  return true;
}

}  // namespace zbx
