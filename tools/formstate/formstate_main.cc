// zbx-formstate: builds a form's stored controls at build time, or shows what a form holds.
//
//   zbx-formstate --out FILE --archive-module PATH [--overlay-module PATH] [NAME=PATH ...]
//   zbx-formstate --dump FILE
//
// The modules are registered in the per-user class registry first (point XDG_DATA_HOME at a
// scratch folder to keep a build from touching the user's own).
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "component/form_state.h"
#include "component/guid.h"
#include "component/loader.h"
#include "component/status.h"
#include "tools/formstate/form_controls.h"
#include "tools/formstate/play_form_builder.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: zbx-formstate --out FILE --archive-module PATH [--overlay-module PATH] "
               "[ID_NAME=PATH ...]\n"
               "       zbx-formstate --dump FILE\n");
  return 2;
}

bool ReadWhole(const std::string& path, std::vector<uint8_t>* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

int Dump(const std::string& path) {
  std::vector<uint8_t> bytes;
  zbx::FormState form;
  if (!ReadWhole(path, &bytes) || !zbx::DecodeFormState(bytes, &form)) {
    std::fprintf(stderr, "zbx-formstate: %s is not a form state\n", path.c_str());
    return 1;
  }
  for (const zbx::FormControl& control : form.controls) {
    std::printf("%s %s at %d,%d size %dx%d state %zu bytes\n", control.name.c_str(),
                zbx::FormatGuid(zbx::FormClassGuid(control)).c_str(), control.left, control.top,
                control.width, control.height, control.state.size());
  }
  return 0;
}

bool Register(zbx::ModuleLoader& loader, const std::string& module) {
  std::string reason;
  const ZbxStatus status = loader.CallRegistration(module, false, &reason);
  if (status == zbx::kZbxOk) return true;
  std::fprintf(stderr, "zbx-formstate: registering %s: 0x%08X %s\n", module.c_str(),
               static_cast<uint32_t>(status), reason.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--dump") == 0) return Dump(argv[2]);
  std::string out, archive_module, overlay_module;
  zbx::PlayFormRecipe recipe;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 < argc && arg == "--out") {
      out = argv[++i];
    } else if (i + 1 < argc && arg == "--archive-module") {
      archive_module = argv[++i];
    } else if (i + 1 < argc && arg == "--overlay-module") {
      overlay_module = argv[++i];
    } else if (const size_t eq = arg.find('='); eq != std::string::npos && eq > 0) {
      recipe.files.push_back({arg.substr(0, eq), arg.substr(eq + 1)});
    } else {
      return Usage();
    }
  }
  if (out.empty() || archive_module.empty()) return Usage();

  zbx::ModuleLoader loader;
  if (!Register(loader, archive_module)) return 1;
  if (overlay_module.empty()) {
    recipe.overlay_class.clear();
  } else if (!Register(loader, overlay_module)) {
    return 1;
  }
  zbx::FormState form;
  std::string error;
  if (!zbx::BuildPlayForm(loader, recipe, &form, &error)) {
    std::fprintf(stderr, "zbx-formstate: %s\n", error.c_str());
    return 1;
  }
  const std::vector<uint8_t> bytes = zbx::EncodeFormState(form);
  const std::string partial = out + ".part";
  {
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) {
      std::fprintf(stderr, "zbx-formstate: cannot write %s\n", partial.c_str());
      return 1;
    }
  }
  if (std::rename(partial.c_str(), out.c_str()) != 0) {
    std::fprintf(stderr, "zbx-formstate: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
