// The game in the browser. The page (page/zubrix-page.js) has mounted the stored program folder
// at ZBX_WEB_APPDIR and unpacked the shipped files into $ZBX_WEB_DIST; this links the two
// control modules in, brings the program folder up to date with the shipped grades, help file
// and sound, and runs the game as zbrx32 does on the desktop.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "component/abi.h"
#include "component/linked_module.h"
#include "component/loader.h"
#include "component/status.h"
#include "game/game_app.h"
#include "shell/app/platform.h"
#include "shell/backends/sdl/sdl_backend.h"
#include "shell/backends/web/web_audio_output.h"
#include "shell/backends/web/web_page.h"
#include "tools/setup/grade_setup.h"

// The entry points of the modules linked in (web/cmake/WebBuild.cmake names them).
#define ZBX_LINKED_ENTRIES(m)                                                         \
  extern "C" ZbxStatus m##_DllRegisterServer();                                       \
  extern "C" ZbxStatus m##_DllUnregisterServer();                                     \
  extern "C" ZbxStatus m##_DllGetClassObject(const ZbxGuid*, const ZbxGuid*, void**); \
  extern "C" ZbxStatus m##_DllCanUnloadNow();
ZBX_LINKED_ENTRIES(qjoverl3)
ZBX_LINKED_ENTRIES(qjar1)

namespace {

namespace fs = std::filesystem;

constexpr char kAppDir[] = ZBX_WEB_APPDIR;
constexpr int kGrades = 6;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool SameContents(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::exists(a, ec) && fs::exists(b, ec) && fs::file_size(a, ec) == fs::file_size(b, ec) &&
         ReadFile(a) == ReadFile(b);
}

// Links both modules under the paths the registry will name and registers them, as installing
// them does on the desktop; the registry itself lasts as long as the page.
void LinkModules() {
  const std::string overlay = std::string(kAppDir) + "/qjoverl3.so";
  const std::string archive = std::string(kAppDir) + "/qjar1.so";
  zbx::LinkModule(overlay, {&qjoverl3_DllRegisterServer, &qjoverl3_DllUnregisterServer,
                            &qjoverl3_DllGetClassObject, &qjoverl3_DllCanUnloadNow});
  zbx::LinkModule(archive, {&qjar1_DllRegisterServer, &qjar1_DllUnregisterServer,
                            &qjar1_DllGetClassObject, &qjar1_DllCanUnloadNow});
  zbx::ModuleLoader loader;
  for (const std::string& path : {overlay, archive}) {
    std::string error;
    if (loader.CallRegistration(path, false, &error) != zbx::kZbxOk) {
      std::fprintf(stderr, "zubrix: cannot register %s: %s\n", path.c_str(), error.c_str());
    }
  }
}

// The program folder as the install leaves it on the desktop: every grade set up, the help file
// and the sound beside the program. A grade whose shipped files changed is set up again (its
// players and records stay); the grade last used stays the one it was.
void UpdateProgramFolder(const fs::path& dist, zbx::SettingsStore& store) {
  for (const char* name : {"ZBRX32.HLP", "Uge.wav"}) {
    std::error_code ec;
    if (!SameContents(dist / name, fs::path(kAppDir) / name)) {
      fs::copy_file(dist / name, fs::path(kAppDir) / name, fs::copy_options::overwrite_existing,
                    ec);
    }
  }
  const std::string last_use = store.Read("ZBRX32", "SYSTEM", "LastUse", "");
  bool changed = false;
  for (int n = 1; n <= kGrades; ++n) {
    const std::string folder = "K" + std::to_string(n) + "QXV";
    const fs::path from = dist / "grades" / folder, to = fs::path(kAppDir) / folder;
    const std::string dat = "K" + std::to_string(n) + "Q.DAT";
    const std::string pic = "K" + std::to_string(n) + "PIC.DAT";
    if (SameContents(from / dat, to / dat) && SameContents(from / pic, to / pic)) continue;
    try {
      zbx::InstallGrade(n, dist / "grades", kAppDir, store);
      changed = true;
    } catch (const zbx::SetupError& e) {
      std::fprintf(stderr, "zubrix: grade %d: %s\n", n, e.what());
    }
  }
  if (changed && !last_use.empty()) store.Write("ZBRX32", "SYSTEM", "LastUse", last_use);
}

}  // namespace

int main() {
  const char* dist_env = std::getenv("ZBX_WEB_DIST");
  const fs::path dist = dist_env != nullptr ? dist_env : "/zubrix-dist";
  setenv("ZBX_FONT_DIR", (dist / "fonts").c_str(), 1);

  std::string error;
  auto backend = zbx::SdlBackend::Create({"ズブリクス", false}, &error);
  if (!backend) {
    std::fprintf(stderr, "zubrix: %s\n", error.c_str());
    zbx::web::ProgramEnded();
    return 1;
  }
  zbx::WebAudioOutput audio;
  zbx::PlatformOptions options;
  options.app_dir = kAppDir;
  options.audio = &audio;
  int status = 0;
  try {
    zbx::Platform platform(*backend, nullptr, options);
    LinkModules();
    UpdateProgramFolder(dist, platform.settings());
    zbx::GameApp app;
    platform.ui().Run([&] { app.Start(platform); });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zubrix: %s\n", e.what());
    status = 1;
  }
  zbx::web::ProgramEnded();
  return status;
}
