#pragma once

#include <functional>
#include <string>
#include <vector>

#include "component/abi.h"
#include "component/form_state.h"
#include "component/loader.h"
#include "component/ref.h"

namespace zbx {

struct LoadedFormControl {
  const FormControl* stored;  // points into the FormState it was made from
  Ref<ZbxControl> control;
  Ref<ZbxDispatch> dispatch;
};

// Creates each control of form from its registered class, gives it its site (both archive and
// overlay ask for the site before their state) and loads its stored state, which must be used
// whole. On the first failure: false, *error says which control and why, *loaded holds the
// controls made so far.
bool CreateFormControls(const FormState& form, ModuleLoader& loader,
                        const std::function<ZbxSite*(const FormControl&)>& site_for,
                        std::vector<LoadedFormControl>* loaded, std::string* error);

}  // namespace zbx
