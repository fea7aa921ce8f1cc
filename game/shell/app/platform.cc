#include "game/shell/app/platform.h"

#include <filesystem>

namespace zbx {

std::string ExecutableDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path(ec).string();
  return exe.parent_path().string();
}

namespace {

std::string NormaliseDir(std::string dir) {
  if (dir.empty()) dir = ExecutableDir();
  std::error_code ec;
  const std::filesystem::path abs = std::filesystem::absolute(dir, ec);
  if (!ec) dir = abs.lexically_normal().string();
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

}  // namespace

Platform::Platform(Backend& backend, TraceSink* trace, PlatformOptions options)
    : env_trace_(trace == nullptr ? TraceFile::FromEnvironment() : nullptr),
      trace_(trace != nullptr ? trace : env_trace_.get()),
      options_(std::move(options)),
      app_dir_(NormaliseDir(options_.app_dir)),
      ui_(backend, trace_),
      msgbox_(ui_, trace_),
      desktop_(ui_),
      help_(ui_, trace_) {
  if (env_trace_) env_trace_->ServeStateRequests(ui_, &app_);
}

Platform::~Platform() = default;

}  // namespace zbx
