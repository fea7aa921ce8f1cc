#include "tools/formstate/play_form_builder.h"

#include <stdlib.h>

#include <deque>
#include <filesystem>

#include "archive/control/archive_edit_dialog.h"
#include "component/guid.h"
#include "component/ref.h"
#include "component/site_base.h"
#include "component/status.h"
#include "component/units.h"
#include "component/variant.h"
#include "tools/formstate/form_controls.h"

namespace zbx {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kDispidBackColor = -501;

// A dialog with nobody at it: it only keeps the list items the control puts in.
class UnattendedDialog : public ZbxDialog {
 public:
  ZbxStatus End(int32_t result) override { return kZbxOk; }
  ZbxStatus SetItemText(int32_t, const char*) override { return kZbxOk; }
  ZbxStatus ListAdd(int32_t, const char* text, int32_t* index) override {
    items_.emplace_back(text);
    if (index != nullptr) *index = static_cast<int32_t>(items_.size() - 1);
    return kZbxOk;
  }
  ZbxStatus ListDelete(int32_t, int32_t index) override {
    items_.erase(items_.begin() + index);
    return kZbxOk;
  }
  int32_t ListCount(int32_t) override { return static_cast<int32_t>(items_.size()); }
  int32_t ListSelection(int32_t) override { return -1; }
  ZbxStatus ListText(int32_t, int32_t index, char** text) override {
    *text = AllocString(items_.at(index));
    return kZbxOk;
  }
  ZbxStatus ListFind(int32_t, const char*, int32_t* index) override {
    *index = -1;
    return kZbxOk;
  }

 private:
  std::vector<std::string> items_;
};

// The designer's side of the archive's editing dialog: presses "&Add..." once per queued file
// and picks that file in the file-open dialog, then closes.
class DesignerSite : public SiteBase {
 public:
  std::deque<std::string> files;
  std::vector<std::string> messages;

  ZbxStatus RunDialog(const ZbxDialogTemplate* tmpl, ZbxDialogHandler* handler,
                      int32_t* result) override {
    UnattendedDialog dialog;
    handler->OnInit(&dialog);
    while (!files.empty()) handler->OnCommand(&dialog, ArchiveEditDialog::kAddId, 0);
    *result = kZbxIdOk;
    return kZbxOk;
  }
  ZbxStatus OpenFileDialog(const ZbxFileDialogRequest*, char** path) override {
    if (files.empty()) return kZbxFalse;
    *path = AllocString(files.front());
    files.pop_front();
    return kZbxOk;
  }
  ZbxStatus MessageBox(const char* text, const char*, uint32_t, int32_t* result) override {
    messages.emplace_back(text);
    *result = kZbxIdOk;
    return kZbxOk;
  }
};

// A private folder for the copies named as the archive should name them.
class StagingDir {
 public:
  StagingDir() {
    std::string pattern = (fs::temp_directory_path() / "zbx-formstate-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~StagingDir() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

bool Fail(std::string* error, std::string text) {
  *error = std::move(text);
  return false;
}

struct Made {
  Ref<ZbxControl> control;
  Ref<ZbxDispatch> dispatch;
};

bool CreateNew(ModuleLoader& loader, const std::string& class_name, ZbxSite* site, Made* made,
               std::string* error) {
  std::string reason;
  if (loader.CreateObject(class_name, kIidControl, made->control.out(), &reason) != kZbxOk) {
    return Fail(error, class_name + ": " + reason);
  }
  made->control->QueryInterface(&kIidDispatch, made->dispatch.out());
  made->control->SetSite(site);
  if (made->control->InitNew() != kZbxOk) return Fail(error, class_name + ": InitNew failed");
  return true;
}

bool SaveInto(const Made& made, FormControl* stored, std::string* error) {
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (made.control->Save(&data, &size, 1) != kZbxOk)
    return Fail(error, stored->name + ": save failed");
  stored->state.assign(data, data + size);
  ZbxFree(data);
  return true;
}

bool BuildOverlay(ModuleLoader& loader, const PlayFormRecipe& recipe, FormControl* stored,
                  std::string* error) {
  SiteBase site;
  Made made;
  if (!CreateNew(loader, recipe.overlay_class, &site, &made, error)) return false;
  const Variant black = Variant::Color(0);
  ZbxErrorInfo info{};
  const ZbxStatus status =
      made.dispatch->Invoke(kDispidBackColor, kZbxInvokePut, &black.raw(), 1, nullptr, &info);
  ClearErrorInfo(&info);
  if (status != kZbxOk) return Fail(error, "QJOverlay3: BackColor could not be set");
  const bool saved = SaveInto(made, stored, error);
  made.control->SetSite(nullptr);
  return saved;
}

bool BuildArchive(ModuleLoader& loader, const PlayFormRecipe& recipe, FormControl* stored,
                  std::string* error) {
  StagingDir staging;
  if (staging.path().empty()) return Fail(error, "no staging folder");
  DesignerSite site;
  for (const ArchivedFile& file : recipe.files) {
    const fs::path copy = staging.path() / file.id_name;
    std::error_code ec;
    if (fs::exists(copy) || !fs::copy_file(file.path, copy, ec)) {
      return Fail(error, "cannot stage " + file.path + " as " + file.id_name);
    }
    site.files.push_back(copy.string());
  }
  Made made;
  if (!CreateNew(loader, recipe.archive_class, &site, &made, error)) return false;
  const ZbxSize extent{recipe.archive_width, recipe.archive_height};
  made.control->SetExtent(&extent);
  if (made.control->DoVerb(kZbxVerbProperties) != kZbxOk || !site.messages.empty()) {
    made.control->SetSite(nullptr);
    return Fail(error,
                "QJAr11: " + (site.messages.empty() ? "Properties failed" : site.messages[0]));
  }
  const bool saved = SaveInto(made, stored, error);
  made.control->SetSite(nullptr);
  return saved;
}

bool ClassIdOf(ModuleLoader& loader, const std::string& class_name, FormControl* stored,
               std::string* error) {
  const auto record = loader.Resolve(class_name);
  if (!record) return Fail(error, class_name + " is not registered");
  SetFormClassGuid(record->clsid, stored);
  return true;
}

}  // namespace

bool BuildPlayForm(ModuleLoader& loader, const PlayFormRecipe& recipe, FormState* form,
                   std::string* error) {
  FormState built;
  if (!recipe.overlay_class.empty()) {
    FormControl overlay;
    overlay.name = "QJOverlay3";
    overlay.left = 4, overlay.top = 92, overlay.width = 544, overlay.height = 0;
    if (!ClassIdOf(loader, recipe.overlay_class, &overlay, error) ||
        !BuildOverlay(loader, recipe, &overlay, error)) {
      return false;
    }
    built.controls.push_back(std::move(overlay));
  }
  FormControl archive;
  archive.name = "QJAr11";
  archive.width = HimetricToPixels(recipe.archive_width);
  archive.height = HimetricToPixels(recipe.archive_height);
  if (!ClassIdOf(loader, recipe.archive_class, &archive, error) ||
      !BuildArchive(loader, recipe, &archive, error)) {
    return false;
  }
  built.controls.push_back(std::move(archive));
  *form = std::move(built);
  return true;
}

}  // namespace zbx
