#pragma once

#include <string>
#include <vector>

#include "component/form_state.h"
#include "component/loader.h"

namespace zbx {

// A file to archive and the ID name to keep it under.
struct ArchivedFile {
  std::string id_name;
  std::string path;
};

struct PlayFormRecipe {
  // Empty: the form holds only the archive control.
  std::string overlay_class = "QJOVERL3.QJOverlayCtrl.1";
  std::string archive_class = "QJAR1.QJAr1Ctrl.1";
  std::vector<ArchivedFile> files;
  // The archive control's extent in 0.01 mm.
  int32_t archive_width = 714;
  int32_t archive_height = 900;
};

// Builds the play screen's stored controls: "QJOverlay3" with every value at its default and
// BackColor black, and "QJAr11" holding recipe.files, added in order through the control's
// own editing dialog as a designer would add them.
bool BuildPlayForm(ModuleLoader& loader, const PlayFormRecipe& recipe, FormState* form,
                   std::string* error);

}  // namespace zbx
