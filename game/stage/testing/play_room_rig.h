#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/stage/testing/fake_stage.h"
#include "shell/script/headless_harness.h"

namespace zbx::testing {

// The play screen on the headless platform with the real control modules (registered into a
// registry of the test process's own), the generated art and sounds and a built grade.
// Records are kept in memory; what the screen leads to is logged in `exits`.
class PlayRoomRig {
 public:
  explicit PlayRoomRig(const FakeRecords& records, bool show_message_boxes = false);
  ~PlayRoomRig();

  HeadlessHarness& h() { return *harness_; }
  bool Do(const std::string& command) { return harness_->Ok(command); }
  std::map<std::string, std::string> State();
  int Int(const std::string& key);
  std::string Mode() { return State()["state"]; }
  // The app's records and exits; read them between commands only.
  FakeRecords& records();
  const std::vector<std::string>& exits();
  // Transcript lines containing `text`.
  std::vector<std::string> Lines(const std::string& text);
  // Writes the last frame to the screens folder as NAME.png and returns its path.
  std::string Screenshot(const std::string& name);

  // Keeps the frame on show when sound `label` next starts (a hit's blast shows while its
  // sound holds the game); Snap returns it.
  void SnapAtSound(const std::string& label);
  std::string SaveSnap(const std::string& label, const std::string& name);

  // Play helpers driven through the runner's commands.
  void StartAndWaitForPlay();
  void MoveShipTo(int column);
  void HitAsked();
  void MissAsked();

  // Registers both control modules into the process's test registry (once).
  static void RegisterModules();

 private:
  class App;
  class SnapAudio;
  App* app_ = nullptr;
  std::unique_ptr<HeadlessHarness> harness_;
};

}  // namespace zbx::testing
