/*
 * Runs a program's event loop on a second thread and feeds it commands one at a time from the
 * test's thread. Do queues a line and blocks; the session fetches it through NextLine when the
 * loop is idle. Its output gathers in output_ until NextLine is called again or the loop ends,
 * which wakes Do. mutex_ guards the queue, the output and both flags, and cv_ signals in both
 * directions.
 */
#include "shell/script/headless_harness.h"

#include "shell/settings/memory_settings_store.h"

namespace zbx {

HeadlessHarness::HeadlessHarness(AppFactory make_app, Options options) {
  session_ = std::make_unique<ScriptSession>(
      backend_, [this] { return NextLine(); }, [this](std::string_view l) { Print(l); });
  if (options.platform.config_dir.empty() && options.platform.settings == nullptr) {
    memory_settings_ = std::make_unique<MemorySettingsStore>(session_.get());
    options.platform.settings = memory_settings_.get();
  }
  if (!options.platform.random_seed) options.platform.random_seed = kHeadlessRandomSeed;
  platform_ = std::make_unique<Platform>(backend_, session_.get(), options.platform);
  if (!options.show_message_boxes) platform_->msgbox().SetResponder(session_.get());
  app_ = make_app();
  session_->Attach(platform_.get(), app_.get());
  session_->AddCommand(
      "call",
      [this](std::string_view) {
        // calls_ is a std::list, so this address stays valid when later calls are appended.
        auto* fn = &calls_.back();
        platform_->ui().PostTask([this, fn] { (*fn)(*platform_); });
        backend_.Push({InputType::kWake});
        return std::string();
      },
      true);
  // Started last because Loop uses everything set up above. The wait lets the constructor return
  // only once the program first asks for a command or has ended.
  thread_ = std::thread([this] { Loop(); });
  std::unique_lock lock(mutex_);
  cv_.wait(lock, [this] { return idle_ || finished_; });
}

HeadlessHarness::~HeadlessHarness() {
  if (!finished()) Do("quit");
  thread_.join();
}

void HeadlessHarness::Loop() {
  platform_->ui().Run([this] { app_->Start(*platform_); });
  // Prints the "ok" of the last command before finished_ wakes Do, so that line is part of what Do
  // returns.
  session_->Finish();
  std::lock_guard lock(mutex_);
  finished_ = true;
  cv_.notify_all();
}

std::optional<std::string> HeadlessHarness::NextLine() {
  std::unique_lock lock(mutex_);
  idle_ = true;
  cv_.notify_all();
  cv_.wait(lock, [this] { return !commands_.empty(); });
  idle_ = false;
  std::string line = std::move(commands_.front());
  commands_.pop_front();
  return line;
}

void HeadlessHarness::Print(std::string_view line) {
  std::lock_guard lock(mutex_);
  output_.emplace_back(line);
}

std::vector<std::string> HeadlessHarness::Do(const std::string& command) {
  std::unique_lock lock(mutex_);
  if (finished_) return {"error program ended"};
  // With 5 lines printed earlier and 2 more by this command, mark is 5 and the result is the lines
  // at index 5 and 6.
  const size_t mark = output_.size();
  commands_.push_back(command);
  idle_ = false;
  cv_.notify_all();
  cv_.wait(lock, [this] { return (idle_ && commands_.empty()) || finished_; });
  return {output_.begin() + static_cast<std::ptrdiff_t>(mark), output_.end()};
}

bool HeadlessHarness::Ok(const std::string& command) {
  const std::vector<std::string> lines = Do(command);
  return !lines.empty() && lines.back() == "ok";
}

void HeadlessHarness::Run(std::function<void(Platform&)> fn) {
  // Stored before Do, because the "call" handler takes the last element of calls_.
  calls_.push_back(std::move(fn));
  Do("call");
}

Surface HeadlessHarness::Shot() const {
  std::lock_guard lock(mutex_);
  return backend_.frame();
}

std::vector<std::string> HeadlessHarness::State() {
  std::vector<std::string> lines = Do("state");
  if (!lines.empty() && lines.back() == "ok") lines.pop_back();
  if (!lines.empty() && lines.back() == "end") lines.pop_back();
  return lines;
}

std::map<std::string, std::string> HeadlessHarness::StateValues() {
  std::map<std::string, std::string> values;
  for (const std::string& line : State()) {
    const size_t eq = line.find('=');
    // "a=b=c" gives key "a" and value "b=c"; a line without '=' is skipped, and a repeated key
    // keeps its last value.
    if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return values;
}

std::vector<std::string> HeadlessHarness::transcript() const {
  std::lock_guard lock(mutex_);
  return output_;
}

bool HeadlessHarness::finished() const {
  std::lock_guard lock(mutex_);
  return finished_;
}

}  // namespace zbx
