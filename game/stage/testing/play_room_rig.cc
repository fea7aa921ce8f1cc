#include "game/stage/testing/play_room_rig.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "component/loader.h"
#include "game/stage/play_form.h"
#include "game/stage/play_room.h"
#include "game/ui/game_resources.h"
#include "game/ui/play_sound_effect.h"
#include "shell/backends/png/png_file.h"
#include "shell/random/uniform_random.h"
#include "shell/sound/recording_audio_output.h"
#include "shell/sound/sound_player.h"
#include "shell/testing/temp_dir.h"
#include "shell/window/ui.h"

namespace zbx::testing {

// Passes sounds on to the recorder and keeps the frame on show when a chosen one starts.
class PlayRoomRig::SnapAudio final : public AudioOutput {
 public:
  SnapAudio(const Clock& clock, HeadlessBackend& backend) : recorder_(clock), backend_(backend) {}
  bool Start(const SoundClip& clip) override {
    if (clip.label == wanted) {
      snaps[wanted] = backend_.frame();
      wanted.clear();
    }
    return recorder_.Start(clip);
  }
  void Stop() override { recorder_.Stop(); }
  bool IsPlaying() const override { return recorder_.IsPlaying(); }

  std::string wanted;
  std::map<std::string, Surface> snaps;

 private:
  RecordingAudioOutput recorder_;
  HeadlessBackend& backend_;
};

class PlayRoomRig::App final : public Application {
 public:
  explicit App(const FakeRecords& records) : records_(records) {}

  void Start(Platform& p) override {
    audio_ = std::make_unique<SnapAudio>(p.clock(), dynamic_cast<HeadlessBackend&>(p.backend()));
    sound_ = std::make_unique<SoundPlayer>(*audio_, p.clock(), p.trace());
    random_ = std::make_unique<UniformRandom>(p.clock(), 20260101);
    PlayRoomContext ctx;
    ctx.platform = &p;
    ctx.play_sound = [this](int id, SoundMode mode) { PlaySoundEffect(*sound_, id, mode); };
    ctx.random = random_.get();
    ctx.records = &records_;
    ctx.loader = &loader_;
    ctx.app_dir = ZBX_GRADES_DIR;
    GameResourcesLinked();
    ctx.create_controls = [](ModuleLoader& loader, HostedView& view,
                             std::unique_ptr<HostedControl>* overlay,
                             std::unique_ptr<HostedControl>* archive) {
      LoadPlayFormControls(loader, view, overlay, archive);
    };
    ctx.show_speed_settings = [this] { exits_.push_back("speed settings"); };
    ctx.show_player_select = [this] { exits_.push_back("player select"); };
    ctx.show_opening = [this] { exits_.push_back("opening"); };
    ctx.end_program = [this] { exits_.push_back("end"); };
    p.ui().Open<PlayRoom>(ctx)->Show();
  }

  FakeRecords records_;
  std::vector<std::string> exits_;
  std::unique_ptr<SnapAudio> audio_;

 private:
  std::unique_ptr<SoundPlayer> sound_;
  std::unique_ptr<UniformRandom> random_;
  ModuleLoader loader_;
};

void PlayRoomRig::RegisterModules() {
  static TempDir* registry = [] {
    auto* dir = new TempDir();
    setenv("XDG_DATA_HOME", dir->path().c_str(), 1);
    ModuleLoader loader;
    EXPECT_EQ(loader.CallRegistration(ZBX_QJOVERL3_MODULE, false), 0);
    EXPECT_EQ(loader.CallRegistration(ZBX_QJAR1_MODULE, false), 0);
    return dir;
  }();
  (void)registry;
}

PlayRoomRig::PlayRoomRig(const FakeRecords& records, bool show_message_boxes) {
  RegisterModules();
  HeadlessHarness::Options options;
  options.show_message_boxes = show_message_boxes;
  harness_ = std::make_unique<HeadlessHarness>(
      [this, records] {
        auto app = std::make_unique<App>(records);
        app_ = app.get();
        return app;
      },
      options);
}

PlayRoomRig::~PlayRoomRig() = default;

FakeRecords& PlayRoomRig::records() { return app_->records_; }
const std::vector<std::string>& PlayRoomRig::exits() { return app_->exits_; }

std::map<std::string, std::string> PlayRoomRig::State() { return harness_->StateValues(); }

int PlayRoomRig::Int(const std::string& key) {
  const std::string v = State()[key];
  return v.empty() ? -1 : std::stoi(v);
}

std::vector<std::string> PlayRoomRig::Lines(const std::string& text) {
  std::vector<std::string> out;
  for (const std::string& l : harness_->transcript())
    if (l.find(text) != std::string::npos) out.push_back(l);
  return out;
}

std::string PlayRoomRig::Screenshot(const std::string& name) {
  std::filesystem::create_directories(ZBX_SCREENS_DIR);
  const std::string path = std::string(ZBX_SCREENS_DIR) + "/" + name + ".png";
  const Surface frame = harness_->Shot();
  WritePngFile(path, frame.width(), frame.height(), frame.pixels().data(), frame.width());
  return path;
}

void PlayRoomRig::SnapAtSound(const std::string& label) { app_->audio_->wanted = label; }

std::string PlayRoomRig::SaveSnap(const std::string& label, const std::string& name) {
  std::filesystem::create_directories(ZBX_SCREENS_DIR);
  const std::string path = std::string(ZBX_SCREENS_DIR) + "/" + name + ".png";
  const Surface& frame = app_->audio_->snaps.at(label);
  WritePngFile(path, frame.width(), frame.height(), frame.pixels().data(), frame.width());
  return path;
}

void PlayRoomRig::StartAndWaitForPlay() {
  Do("click 596 223");
  for (int n = 0; n < 100 && Mode() != "playing"; ++n) Do("wait 100");
}

void PlayRoomRig::MoveShipTo(int column) {
  for (int c = Int("ShipColumn"); c < column; ++c) Do("key Right");
  for (int c = Int("ShipColumn"); c > column; --c) Do("key Left");
}

void PlayRoomRig::HitAsked() {
  // A fleet step may come between the keys; aim again until the ship stands under the kanji.
  for (int tries = 0; tries < 5; ++tries) {
    auto s = State();
    const int target = std::stoi(s["Asked"]) + std::stoi(s["FleetStep"]);
    MoveShipTo(target);
    if (Int("ShipColumn") == Int("Asked") + Int("FleetStep")) break;
  }
  Do("key Shift");
}

void PlayRoomRig::MissAsked() {
  const int target = Int("Asked") + Int("FleetStep");
  MoveShipTo(target == 0 ? 1 : target - 1);
  Do("key Ctrl");
}

}  // namespace zbx::testing
