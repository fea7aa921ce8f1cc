// The container's window mode on the headless platform: the control's area, its input, and
// its dialogs as windows, driven like a user would.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "component/module_image.h"
#include "shell/controls/command_button.h"
#include "shell/draw/color.h"
#include "shell/script/headless_harness.h"
#include "shell/testing/temp_dir.h"
#include "tools/container/dialog_window.h"
#include "tools/container/file_open_window.h"
#include "tools/container/window_mode.h"

namespace zbx {
namespace {

const std::string kOverlay = ZBX_OVERLAY_MODULE;
const std::string kArchive = ZBX_ARCHIVE_MODULE;

class WindowModeTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("XDG_DATA_HOME", dir_.path().c_str(), 1); }

  // Runs the script in the window; returns when the program waits for the user.
  void Start(std::vector<std::string> script) {
    script_ = std::move(script);
    HeadlessHarness::Options options;
    options.show_message_boxes = true;
    harness_ = std::make_unique<HeadlessHarness>(
        [this] {
          return std::make_unique<ContainerApplication>(
              [this]() -> std::optional<std::string> {
                if (next_ >= script_.size()) return std::nullopt;
                return script_[next_++];
              },
              [this](const std::string& line) {
                std::lock_guard lock(mutex_);
                printed_.push_back(line);
              },
              false);
        },
        options);
  }

  std::vector<std::string> printed() {
    std::lock_guard lock(mutex_);
    return printed_;
  }
  bool Printed(const std::string& line) {
    const auto all = printed();
    return std::find(all.begin(), all.end(), line) != all.end();
  }
  // A loaded window's client rectangle in display pixels (empty when there is none).
  Rect ClientOf(const std::string& name) {
    Rect rect{};
    harness_->Run([&](Platform& p) {
      if (Window* w = p.ui().Find(name)) rect = w->client_rect();
    });
    return rect;
  }
  // The centre of a dialog's button, in display pixels.
  Point ButtonCentre(const std::string& caption) {
    Point at{-1, -1};
    harness_->Run([&](Platform& p) {
      Window* w = p.ui().Find("Dialog");
      if (w == nullptr) return;
      for (Control* c : w->controls()) {
        auto* b = dynamic_cast<CommandButton*>(c);
        if (b != nullptr && b->caption() == caption) {
          const Rect r = b->ClientBounds();
          at = {w->client_rect().x + r.x + r.width / 2, w->client_rect().y + r.y + r.height / 2};
        }
      }
    });
    return at;
  }
  HeadlessHarness& h() { return *harness_; }

  testing::TempDir dir_;
  std::vector<std::string> script_;
  size_t next_ = 0;
  std::mutex mutex_;
  std::vector<std::string> printed_;
  std::unique_ptr<HeadlessHarness> harness_;
};

TEST_F(WindowModeTest, TheSiteIsTheClientAreaAndMouseAndKeysReachTheControl) {
  Start({"register " + kOverlay, "create QJOVERL3.QJOverlayCtrl.1 as ov", "site ov 64 48",
         "put ov BackColor = 255", "events ov on"});
  const Rect client = ClientOf("Container");
  EXPECT_EQ(client.width, 64);
  EXPECT_EQ(client.height, 48);
  const Surface shot = h().Shot();
  // The deferred repaint shows the control's red background in the whole area.
  for (const Point p : {Point{0, 0}, Point{63, 47}, Point{30, 20}}) {
    EXPECT_EQ(shot.Pixel(client.x + p.x, client.y + p.y), 0xFF0000u) << p.x << "," << p.y;
  }
  EXPECT_TRUE(
      h().Ok("click " + std::to_string(client.x + 10) + " " + std::to_string(client.y + 7)));
  EXPECT_TRUE(Printed("event ov MouseDown 1 0 10 7"));
  EXPECT_TRUE(Printed("event ov MouseUp 1 0 10 7"));
  EXPECT_TRUE(h().Ok("key Shift+B"));
  EXPECT_TRUE(Printed("event ov KeyDown 66 1"));
  EXPECT_TRUE(Printed("event ov KeyPress 66"));
}

TEST_F(WindowModeTest, TheAboutBoxIsAWindowWithTheModuleIconAndItsOkEndsIt) {
  const struct {
    const char* how;
    std::string module, program_id;
  } cases[] = {
      {"enter", kOverlay, "QJOVERL3.QJOverlayCtrl.1"},
      {"click", kArchive, "QJAR1.QJAr1Ctrl.1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    next_ = 0;
    printed_.clear();
    Start({"register " + c.module, "create " + c.program_id + " as x", "verb x about", "dirty x"});
    // The script waits in the dialog.
    EXPECT_FALSE(Printed("dialog end 1"));
    const Rect dialog = ClientOf("Dialog");
    ASSERT_GT(dialog.width, 0);
    const auto icon = ReadModuleImage(c.module, ModuleResourceType::kIcon, 1);
    ASSERT_TRUE(icon);
    DialogUnits units;
    h().Run(
        [&](Platform& p) { units = static_cast<DialogWindow*>(p.ui().Find("Dialog"))->units(); });
    // The template's 260 x 55 dialog units, by the font's character size.
    EXPECT_EQ(dialog.width, units.X(260));
    EXPECT_EQ(dialog.height, units.Y(55));
    EXPECT_GT(units.base_x, 3);
    EXPECT_GT(units.base_y, 8);
    const Surface shot = h().Shot();
    int same = 0, shown = 0;
    for (int y = 0; y < icon->height; ++y) {
      for (int x = 0; x < icon->width; ++x) {
        const size_t at = static_cast<size_t>(y) * icon->width + x;
        if (!icon->opaque[at]) continue;
        ++shown;
        same +=
            shot.Pixel(dialog.x + units.X(10) + x, dialog.y + units.Y(10) + y) == icon->pixels[at];
      }
    }
    EXPECT_EQ(same, shown);
    if (std::string(c.how) == "enter") {
      EXPECT_TRUE(h().Ok("key Enter"));
    } else {
      const Point ok = ButtonCentre("OK");
      EXPECT_TRUE(h().Ok("click " + std::to_string(ok.x) + " " + std::to_string(ok.y)));
    }
    EXPECT_TRUE(Printed("dialog end 1"));
    EXPECT_EQ(ClientOf("Dialog").width, 0);
    // The script went on after the dialog.
    EXPECT_EQ(printed().back(), "False");
    harness_.reset();
  }
}

TEST_F(WindowModeTest, EscapeAndTheCloseBoxCancelAndQueuedActionsStillAnswerWithoutAWindow) {
  Start({"register " + kOverlay, "create QJOVERL3.QJOverlayCtrl.1 as ov", "dialog press 1",
         "verb ov about", "verb ov properties", "verb ov properties", "dirty ov"});
  // The queued press answered the about box; the property page waits as a window.
  EXPECT_TRUE(Printed("dialog end 1"));
  ASSERT_GT(ClientOf("Dialog").width, 0);
  EXPECT_TRUE(h().Ok("key Escape"));
  EXPECT_TRUE(Printed("dialog end 2"));
  // The second page: its close box, at the right end of the caption bar.
  Rect outer{};
  h().Run([&](Platform& p) {
    if (Window* w = p.ui().Find("Dialog")) outer = w->outer_rect();
  });
  ASSERT_GT(outer.width, 0);
  EXPECT_TRUE(h().Ok("click " + std::to_string(outer.x + outer.width - 12) + " " +
                     std::to_string(outer.y + 12)));
  EXPECT_EQ(ClientOf("Dialog").width, 0);
  const auto all = printed();
  EXPECT_EQ(std::count(all.begin(), all.end(), "dialog end 2"), 2);
  EXPECT_EQ(all.back(), "False");
}

TEST_F(WindowModeTest, TheArchiveEditorShowsItsMessageBoxAndAddsAFileChosenInTheOpenWindow) {
  const std::string file = (dir_.path() / "notes.txt").string();
  FILE* f = std::fopen(file.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("hello", f);
  std::fclose(f);
  const auto old_dir = std::filesystem::current_path();
  std::filesystem::current_path(dir_.path());
  Start({"register " + kArchive, "create QJAR1.QJAr1Ctrl.1 as ar", "verb ar properties",
         "get ar IsLoading \"notes.txt\""});
  // Remove without a selection: the control's message box is a window of its own.
  EXPECT_TRUE(h().Ok("key Alt+R"));
  bool box_shown = false;
  h().Run([&](Platform& p) {
    box_shown = p.ui().active_window() != nullptr && p.ui().active_window()->name() != "Dialog";
  });
  EXPECT_TRUE(box_shown);
  EXPECT_TRUE(h().Ok("key Enter"));
  EXPECT_TRUE(Printed("message \"File Name not selected\" answer 1"));
  EXPECT_TRUE(h().Ok("key Alt+A"));
  EXPECT_GT(ClientOf("FileOpen").width, 0);
  // notes.txt is the only file there besides the class registry's folder.
  EXPECT_TRUE(h().Ok("key Down"));
  EXPECT_TRUE(h().Ok("key Enter"));
  EXPECT_TRUE(Printed("file-open \"All Files (*.*) | *.* ||\" chose \"" + file + "\""));
  EXPECT_TRUE(h().Ok("key Escape"));
  EXPECT_TRUE(Printed("list 208 \"notes.txt\""));
  EXPECT_EQ(printed().back(), "False");
  harness_.reset();
  std::filesystem::current_path(old_dir);
}

TEST_F(WindowModeTest, TheWindowStaysAfterTheScriptUntilClosedOrQuit) {
  Start({"register " + kOverlay, "create QJOVERL3.QJOverlayCtrl.1 as ov"});
  EXPECT_FALSE(h().finished());
  const Rect client = ClientOf("Container");
  EXPECT_GT(client.width, 0);
  harness_.reset();
  next_ = 0;
  Start({"register " + kOverlay, "create QJOVERL3.QJOverlayCtrl.1 as ov", "quit", "dirty ov"});
  EXPECT_TRUE(h().finished());
  EXPECT_NE(printed().back(), "False");  // nothing ran after quit
}

TEST(FileOpenWindowTest, FilterPatternsAndWildcards) {
  EXPECT_EQ(FilterPatterns("All Files (*.*) | *.* ||"), std::vector<std::string>{"*.*"});
  EXPECT_EQ(FilterPatterns("Pictures|*.bmp;*.png|Text|*.txt||"),
            (std::vector<std::string>{"*.bmp", "*.png", "*.txt"}));
  EXPECT_EQ(FilterPatterns(""), std::vector<std::string>{"*"});
  const struct {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"a.bmp", "*.bmp", true}, {"a.bmpx", "*.bmp", false}, {"README", "*.*", true},
      {"ab.c", "a?.c", true},   {"abc.c", "a?.c", false},   {"x.tar.gz", "*.gz", true},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name;
}

}  // namespace
}  // namespace zbx
