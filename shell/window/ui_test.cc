/*
 * Drives the window system through a headless harness with text commands for keys, mouse and
 * waiting. The tests open a probe window that logs the calls it gets, then compare the log, the
 * pixels, the frame count or the transcript. Code passed to the harness's Run works on the
 * program's own objects, and what it sets off is often complete only afterwards, so results are
 * commonly read in a second Run. A Run can also return while a modal window or message box it
 * opened is still waiting, so variables captured by reference must outlive that wait.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/app/application.h"
#include "shell/app/platform.h"
#include "shell/controls/command_button.h"
#include "shell/controls/image_control.h"
#include "shell/display/key_codes.h"
#include "shell/script/headless_harness.h"
#include "shell/window/timer.h"

namespace zbx {
namespace {

// A window that records what happens to it and holds controls added by a test.
class ProbeWindow : public Window {
 public:
  ProbeWindow(Ui& ui, std::string name, BorderStyle border) : Window(ui, std::move(name)) {
    SetBorderStyle(border);
    Move(0, 0, 640, 480);
  }
  template <class T>
  T* Add() {
    // The window keeps the control and the test gets a bare pointer, valid only while the window
    // exists. As members of the derived class, controls and timers are destroyed before the Window
    // part they were built on.
    owned_.push_back(std::make_unique<T>(*this));
    return static_cast<T*>(owned_.back().get());
  }
  Timer* AddTimer(int interval) {
    timers_.push_back(std::make_unique<Timer>(*this));
    timers_.back()->SetInterval(interval);
    return timers_.back().get();
  }
  void OnActivate() override { log.push_back("activate"); }
  void OnDeactivate() override { log.push_back("deactivate"); }
  void OnKeyDown(KeyEvent& e) override {
    // Logged before it may be swallowed, so the log also shows keys that went no further. Setting
    // key_code to 0 is what makes DispatchKey stop.
    log.push_back("form key " + std::to_string(e.key_code));
    if (swallow_keys) e.key_code = 0;
  }
  void OnMouseMove(const MouseEvent& e) override {
    log.push_back("form move " + std::to_string(e.x) + "," + std::to_string(e.y));
  }
  void OnQueryUnload(UnloadMode mode, bool* cancel) override {
    // Noted even when the unload is refused, so a test can tell that the question was asked and
    // with which mode.
    query_mode = mode;
    *cancel = refuse_unload;
  }

  std::vector<std::string> log;
  bool swallow_keys = false;
  bool refuse_unload = false;
  std::optional<UnloadMode> query_mode;

 private:
  std::vector<std::unique_ptr<Control>> owned_;
  std::vector<std::unique_ptr<Timer>> timers_;
};

// The smallest application for these tests: it opens one ProbeWindow named "Probe", the name seen
// in transcript lines, and shows it.
class ProbeApp : public Application {
 public:
  explicit ProbeApp(BorderStyle border) : border_(border) {}
  void Start(Platform& p) override { p.ui().Open<ProbeWindow>("Probe", border_)->Show(); }

 private:
  BorderStyle border_;
};

std::unique_ptr<HeadlessHarness> MakeHarness(BorderStyle border = BorderStyle::kNone,
                                             bool show_boxes = false) {
  HeadlessHarness::Options options;
  options.show_message_boxes = show_boxes;
  // The border is captured by value, since the factory is kept by the harness and may run after
  // this function has returned.
  return std::make_unique<HeadlessHarness>([border] { return std::make_unique<ProbeApp>(border); },
                                           options);
}

// Looks by type from the bottom window up, so with a second ProbeWindow open it still returns the
// lower one. Null once no such window is loaded.
ProbeWindow* Probe(Platform& p) { return p.ui().Find<ProbeWindow>(); }

std::vector<std::string> LogOf(const std::vector<std::string>& log, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& s : log)
    if (s.rfind(prefix, 0) == 0) out.push_back(s);
  return out;
}

TEST(UiRepaint, ManyChangesMakeOneFrameButRefreshPresentsAtOnce) {
  auto h = MakeHarness();
  int before = 0, during = 0;
  h->Run([&](Platform& p) {
    before = p.ui().present_count();
    // Fifty changes inside one handler only mark the display as dirty; the frame follows when the
    // loop is idle again.
    for (int i = 0; i < 50; ++i) Probe(p)->canvas().PSet(i, 10, 0x0000FF);
    during = p.ui().present_count();
  });
  EXPECT_EQ(during, before);
  int after_idle = 0, after_refresh = 0, later = 0;
  uint32_t shown_during_refresh = 0;
  h->Run([&](Platform& p) {
    after_idle = p.ui().present_count();
    Probe(p)->canvas().PSet(100, 100, 0x00FF00);
    // Refresh presents inside the handler, so the new pixel can be read from the backend before
    // the handler returns.
    Probe(p)->Refresh();
    after_refresh = p.ui().present_count();
    shown_during_refresh = h->backend().frame().Pixel(100, 100);
  });
  // All fifty dots came out in a single frame.
  EXPECT_EQ(after_idle, before + 1);
  EXPECT_EQ(after_refresh, after_idle + 1);
  EXPECT_EQ(shown_during_refresh, 0x00FF00u);
  h->Run([&](Platform& p) { later = p.ui().present_count(); });
  EXPECT_EQ(later, after_refresh);  // nothing was left to repaint
  // Canvas colours have red in the low byte and display pixels have it in the high byte, so
  // 0x0000FF reads back as 0xFF0000. Green is the same in both.
  EXPECT_EQ(h->Shot().Pixel(49, 10), 0xFF0000u);
}

// Windows hidden under a full-screen one are skipped when composing; what the top window leaves
// uncovered must still show the ones below.
TEST(UiRepaint, StackedWindowsShowWhatTheTopOneLeavesUncovered) {
  auto h = MakeHarness();
  ProbeWindow* top = nullptr;
  h->Run([&](Platform& p) {
    Probe(p)->canvas().FilledBox(0, 0, 639, 479, 0x00FF00);
    top = p.ui().Open<ProbeWindow>("Top", BorderStyle::kFixed);
    top->Move(100, 100, 200, 100);
    // The box is larger than the window on purpose; what lies outside the client must not appear
    // on the display.
    top->canvas().FilledBox(0, 0, 639, 479, 0x0000FF);
    top->Show();
  });
  const Rect client = top->client_rect();
  Surface shot = h->Shot();
  EXPECT_EQ(shot.Pixel(10, 10), 0x00FF00u);
  EXPECT_EQ(shot.Pixel(client.x + 5, client.y + 5), 0xFF0000u);
  EXPECT_NE(shot.Pixel(100, 100), 0x00FF00u);  // the frame
  h->Run([&](Platform&) {
    // The outer rectangle now runs from -4 to 644 and from -30 to 484, so it contains the whole
    // 640 by 480 display and the window below need not be painted.
    top->Move(-4, -30, 648, 514);
    top->canvas().FilledBox(0, 0, 647, 513, 0x0000FF);
  });
  shot = h->Shot();
  EXPECT_NE(shot.Pixel(2, 2), 0x00FF00u);
  EXPECT_EQ(shot.Pixel(320, 240), 0xFF0000u);
  // With the cover gone the lower window has to be composed again, and its canvas still holds the
  // green.
  h->Run([&](Platform&) { top->Hide(); });
  EXPECT_EQ(h->Shot().Pixel(320, 240), 0x00FF00u);
}

TEST(UiTimers, TickOnVirtualTimeAndWaitWhileAMessageBoxIsOpen) {
  auto h = MakeHarness(BorderStyle::kNone, /*show_boxes=*/true);
  int ticks = 0;
  h->Run([&](Platform& p) { Probe(p)->AddTimer(100)->on_tick = [&] { ++ticks; }; });
  ASSERT_TRUE(h->Ok("wait 350"));
  // An interval of 100 ticks at 100, 200 and 300 within the 350 waited.
  EXPECT_EQ(ticks, 3);
  std::optional<MsgBoxResult> answer;
  // MsgBox waits in a nested loop inside this handler, so Run returns before answer is assigned.
  // The assignment happens when Enter closes the box further down.
  h->Run([&](Platform& p) { answer = p.MsgBox("text", MsgBoxIcon::kStop); });
  ASSERT_FALSE(answer.has_value());  // still open
  ASSERT_TRUE(h->Ok("wait 1000"));
  // Goes to the message box; the probe below the barrier must log no key.
  ASSERT_TRUE(h->Ok("key A"));
  EXPECT_EQ(ticks, 3);
  std::vector<std::string> keys_seen;
  h->Run([&](Platform& p) { keys_seen = LogOf(Probe(p)->log, "form key"); });
  EXPECT_TRUE(keys_seen.empty());
  // Closing the box lifts the barrier. The timer is long overdue but ticks once, not ten times,
  // for the 1000 waited.
  ASSERT_TRUE(h->Ok("key Enter"));
  EXPECT_EQ(answer, MsgBoxResult::kOk);
  // One tick for the time missed, then the timer runs on.
  EXPECT_EQ(ticks, 4);
  ASSERT_TRUE(h->Ok("wait 200"));
  EXPECT_EQ(ticks, 6);
}

TEST(UiTimers, DisabledOrZeroIntervalTimersNeverTick) {
  auto h = MakeHarness();
  int ticks = 0;
  h->Run([&](Platform& p) {
    // Enabled but without an interval, while the second timer has an interval but is disabled;
    // either is enough to keep a timer silent.
    Probe(p)->AddTimer(0)->on_tick = [&] { ++ticks; };
    Timer* t = Probe(p)->AddTimer(50);
    t->on_tick = [&] { ++ticks; };
    t->SetEnabled(false);
  });
  ASSERT_TRUE(h->Ok("wait 500"));
  EXPECT_EQ(ticks, 0);
}

TEST(UiMouse, PressCapturesTheControlUntilRelease) {
  auto h = MakeHarness();
  std::vector<std::string> events;
  h->Run([&](Platform& p) {
    auto* spot = Probe(p)->Add<ImageControl>();
    spot->Move(100, 100, 50, 30);
    // Builds a recorder for each mouse event. The label is copied into the inner function, because
    // rec and its argument are gone when the events arrive.
    auto rec = [&](const char* what) {
      return [&events, what](const MouseEvent& e) {
        events.push_back(std::string(what) + " " + std::to_string(e.button) + " " +
                         std::to_string(e.x) + "," + std::to_string(e.y));
      };
    };
    spot->on_mouse_down = rec("down");
    spot->on_mouse_move = rec("move");
    spot->on_mouse_up = rec("up");
    spot->on_click = [&] { events.push_back("click"); };
  });
  ASSERT_TRUE(h->Ok("down 110 105"));
  // Far outside the 50 by 30 control, yet the capture still delivers it in the control's own
  // coordinates: 300 - 100 = 200 each way.
  ASSERT_TRUE(h->Ok("move 300 300"));
  ASSERT_TRUE(h->Ok("up 300 300"));
  // Released outside: no click.
  EXPECT_EQ(events, (std::vector<std::string>{"move 0 10,5", "down 1 10,5", "move 1 200,200",
                                              "up 1 200,200"}));
  events.clear();
  ASSERT_TRUE(h->Ok("click 120 110"));
  // The click comes after the release, and the release was inside the control this time.
  EXPECT_EQ(events.back(), "click");
  events.clear();
  ASSERT_TRUE(h->Ok("rclick 120 110"));
  // A right press and release inside the control make no click. No move is expected either, as the
  // pointer already stands there.
  EXPECT_EQ(events, (std::vector<std::string>{"down 2 20,10", "up 2 20,10"}));
  // Moves with no press go to whatever is under the pointer: here the window itself.
  std::vector<std::string> form_moves;
  ASSERT_TRUE(h->Ok("move 5 7"));
  h->Run([&](Platform& p) { form_moves = LogOf(Probe(p)->log, "form move"); });
  EXPECT_EQ(form_moves.back(), "form move 5,7");
}

TEST(UiMouse, DisabledHotSpotLetsTheWindowHaveTheMouse) {
  auto h = MakeHarness();
  int downs = 0;
  h->Run([&](Platform& p) {
    auto* spot = Probe(p)->Add<ImageControl>();
    spot->Move(0, 0, 50, 50);
    spot->on_mouse_down = [&](const MouseEvent&) { ++downs; };
    spot->SetEnabled(false);
  });
  // The point lies within the 50 by 50 spot, which must get no press while disabled.
  ASSERT_TRUE(h->Ok("click 10 10"));
  EXPECT_EQ(downs, 0);
}

// Bare pointers to buttons that the probe window owns, so they are good only while that window is
// loaded.
struct ButtonRig {
  CommandButton* a;
  CommandButton* b;
  CommandButton* c;
  std::vector<std::string>* clicks;
};

ButtonRig AddButtons(Platform& p, std::vector<std::string>* clicks) {
  ProbeWindow* w = Probe(p);
  auto* bar_like = w->Add<CommandButton>();  // first tab stop, not default or cancel
  bar_like->SetCaption("first");
  // Members in braces are initialised from left to right, so a, b and c are created in this order
  // after the first button, and Tab visits them in it.
  ButtonRig rig{w->Add<CommandButton>(), w->Add<CommandButton>(), w->Add<CommandButton>(), clicks};
  int x = 10;
  for (CommandButton* b : {bar_like, rig.a, rig.b, rig.c}) {
    b->Move(x, 10, 80, 24);
    // Each button is 80 wide and steps by 90, giving left edges of 10, 100, 190 and 280 with a gap
    // of 10 between them.
    x += 90;
  }
  // The ampersand marks G as the access key that Alt+G looks for.
  rig.a->SetCaption("&Go");
  rig.b->SetCaption("b");
  rig.c->SetCaption("c");
  rig.a->SetDefault(true);
  rig.c->SetCancel(true);
  for (auto [btn, name] : {std::pair{bar_like, "first"}, {rig.a, "a"}, {rig.b, "b"}, {rig.c, "c"}})
    btn->on_click = [clicks, name = std::string(name)] { clicks->push_back(name); };
  w->FocusNext(false);
  return rig;
}

TEST(UiKeys, FocusDefaultAndCancelButtons) {
  auto h = MakeHarness();
  std::vector<std::string> clicks;
  ButtonRig rig;
  h->Run([&](Platform& p) {
    rig = AddButtons(p, &clicks);
    // AddButtons leaves the focus on the first button, which would take Enter before the default
    // button could.
    p.ui().active_window()->SetFocus(nullptr);
  });
  struct Case {
    const char* command;
    const char* expect_click;  // "" = none
  };
  // The focus starts on no control, so Enter and Escape go to the default and cancel buttons.
  const Case cases[] = {
      {"key Enter", "a"},     {"key Esc", "c"},      {"key Tab", ""},  // focus: first
      {"key Enter", "first"}, {"key Tab", ""},       {"key Tab", ""},  // focus: b
      {"key Space", "b"},     {"key Shift+Tab", ""},                   // focus: a
      {"key Enter", "a"},     {"key Alt+G", "a"},    {"key Ctrl+Tab", ""},
  };
  for (const Case& c : cases) {
    clicks.clear();
    ASSERT_TRUE(h->Ok(c.command)) << c.command;
    EXPECT_EQ(clicks, c.expect_click[0] ? std::vector<std::string>{c.expect_click}
                                        : std::vector<std::string>{})
        << c.command;
  }
}

TEST(UiKeys, TabSkipsDisabledAndHiddenControls) {
  auto h = MakeHarness();
  std::vector<std::string> clicks;
  ButtonRig rig;
  h->Run([&](Platform& p) {
    rig = AddButtons(p, &clicks);
    // The next two stops after the first button are ruled out, one disabled and one hidden, so a
    // single Tab has to land on the last one.
    rig.a->SetEnabled(false);
    rig.b->SetVisible(false);
  });
  ASSERT_TRUE(h->Ok("key Tab"));
  bool c_focused = false;
  h->Run([&](Platform&) { c_focused = rig.c->HasFocus(); });
  EXPECT_TRUE(c_focused);
}

TEST(UiKeys, KeyPreviewSeesKeysFirstAndMaySwallowThem) {
  auto h = MakeHarness();
  std::vector<std::string> clicks;
  h->Run([&](Platform& p) {
    AddButtons(p, &clicks);
    Probe(p)->SetKeyPreview(true);
  });
  // Preview shows the key to the window but does not use it up: it is logged as 13 and the focused
  // button is still clicked.
  ASSERT_TRUE(h->Ok("key Enter"));
  EXPECT_EQ(clicks, std::vector<std::string>{"first"});
  std::vector<std::string> keys;
  h->Run([&](Platform& p) {
    keys = LogOf(Probe(p)->log, "form key");
    Probe(p)->swallow_keys = true;
  });
  EXPECT_EQ(keys, std::vector<std::string>{"form key 13"});
  clicks.clear();
  ASSERT_TRUE(h->Ok("key Enter"));
  // Swallowed as well, so the focus must not move. The last Enter of this test confirms it by
  // clicking "first" again.
  ASSERT_TRUE(h->Ok("key Tab"));
  EXPECT_TRUE(clicks.empty());
  // Without preview, the focused control has the key and the window does not see it.
  h->Run([&](Platform& p) {
    Probe(p)->SetKeyPreview(false);
    Probe(p)->log.clear();
  });
  ASSERT_TRUE(h->Ok("key Enter"));
  h->Run([&](Platform& p) { keys = LogOf(Probe(p)->log, "form key"); });
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(clicks, std::vector<std::string>{"first"});
}

TEST(UiKeys, ShiftAndCtrlArriveAsKeysWithTheirShiftState) {
  auto h = MakeHarness();
  std::vector<int> shifts;
  h->Run([&](Platform& p) { Probe(p)->log.clear(); });
  ASSERT_TRUE(h->Ok("key Shift+Tab"));
  ASSERT_TRUE(h->Ok("key Ctrl"));
  std::vector<std::string> keys;
  h->Run([&](Platform& p) { keys = LogOf(Probe(p)->log, "form key"); });
  // Modifiers come as key presses of their own: Shift is 16 and precedes Tab, which is 9, and Ctrl
  // alone is 17. The window sees them without preview because it has no control to focus.
  EXPECT_EQ(keys, (std::vector<std::string>{"form key 16", "form key 9", "form key 17"}));
}

TEST(UiPointer, HotSpotPointerWindowHourglassAndPlacement) {
  auto h = MakeHarness();
  ImageControl* spot = nullptr;
  h->Run([&](Platform& p) {
    spot = Probe(p)->Add<ImageControl>();
    spot->Move(100, 100, 50, 30);
    PointerImage img;
    img.width = img.height = 2;
    // Four pixels for a 2 by 2 image. A custom pointer without pixels would be shown as the
    // default one.
    img.argb.assign(4, 0xFF000000);
    spot->SetPointerImage(img);
    spot->SetPointer(PointerShape::kCustom);
  });
  struct Case {
    std::function<void(Platform&)> setup;
    const char* move;
    PointerShape expect;
  };
  // The setups build on each other: the hourglass set on the window in the third row hides the
  // spot's own pointer until the fourth row sets it back.
  const Case cases[] = {
      {[](Platform&) {}, "move 110 110", PointerShape::kCustom},
      {[](Platform&) {}, "move 300 300", PointerShape::kDefault},
      {[](Platform& p) { Probe(p)->SetPointer(PointerShape::kHourglass); }, "move 110 110",
       PointerShape::kHourglass},
      {[](Platform& p) { Probe(p)->SetPointer(PointerShape::kDefault); }, "move 111 110",
       PointerShape::kCustom},
  };
  for (const Case& c : cases) {
    h->Run(c.setup);
    ASSERT_TRUE(h->Ok(c.move));
    PointerShape shown{};
    h->Run([&](Platform&) { shown = h->backend().pointer(); });
    EXPECT_EQ(shown, c.expect) << c.move;
  }
  std::vector<std::string> moves;
  h->Run([&](Platform& p) {
    Probe(p)->log.clear();
    // Read back in a separate Run, because the move that follows from placing the pointer reaches
    // the window only after this handler.
    p.desktop().SetPointerPos(170, 50);
  });
  h->Run([&](Platform& p) {
    moves = LogOf(Probe(p)->log, "form move");
    EXPECT_EQ(p.ui().pointer_pos(), (Point{170, 50}));
  });
  EXPECT_EQ(moves, std::vector<std::string>{"form move 170,50"});
}

TEST(UiWindows, CloseBoxRunsQueryUnloadWhichMayRefuse) {
  auto h = MakeHarness(BorderStyle::kFixed);
  h->Run([&](Platform& p) { Probe(p)->refuse_unload = true; });
  // This point lies in the close box of the 640 wide window. The release inside it starts the
  // unload, which the probe refuses.
  ASSERT_TRUE(h->Ok("click 626 11"));
  bool loaded = false;
  std::optional<UnloadMode> mode;
  h->Run([&](Platform& p) {
    loaded = Probe(p) != nullptr;
    mode = loaded ? Probe(p)->query_mode : std::nullopt;
    if (loaded) Probe(p)->refuse_unload = false;
  });
  ASSERT_TRUE(loaded);
  EXPECT_EQ(mode, UnloadMode::kControlMenu);
  // Pressing the close box and leaving it before the release closes nothing.
  ASSERT_TRUE(h->Ok("down 626 11"));
  // Released far from the box, so the press is forgotten without an unload.
  ASSERT_TRUE(h->Ok("up 600 200"));
  EXPECT_FALSE(h->finished());
  const std::vector<std::string> out = h->Do("click 626 11");
  // The last window going away also ends the program, hence "exit" directly after the unload and
  // before the command's own "ok".
  EXPECT_EQ(out, (std::vector<std::string>{"window Probe unloaded caption=\"\"", "exit", "ok"}));
  EXPECT_TRUE(h->finished());
}

TEST(UiWindows, CaptionDragMovesTheWindowAndClientCoordinatesFollow) {
  auto h = MakeHarness(BorderStyle::kFixed);
  // Grabs the caption at (100, 10) from the corner. With the pointer at (150, 40) the corner must
  // be at (150 - 100, 40 - 10) = (50, 30).
  ASSERT_TRUE(h->Ok("down 100 10"));
  ASSERT_TRUE(h->Ok("move 150 40"));
  ASSERT_TRUE(h->Ok("up 150 40"));
  std::vector<std::string> moves;
  h->Run([&](Platform& p) {
    EXPECT_EQ(Probe(p)->left(), 50);
    EXPECT_EQ(Probe(p)->top(), 30);
    Probe(p)->log.clear();
  });
  ASSERT_TRUE(h->Ok("move 53 52"));  // client (0, 0) is 3 right and 22 down of the corner
  h->Run([&](Platform& p) { moves = LogOf(Probe(p)->log, "form move"); });
  EXPECT_EQ(moves, std::vector<std::string>{"form move 0,0"});
}

// A dialog with a button that asks a question; used to nest modal loops.
class QuestionDialog : public Window {
 public:
  QuestionDialog(Ui& ui, Platform& p, std::vector<std::string>* log)
      : Window(ui, "Question"), ask_(*this), cancel_(*this), platform_(p), log_(log) {}
  void OnLoad() override {
    Move(100, 100, 300, 200);
    ask_.Move(10, 10, 80, 24);
    cancel_.Move(100, 10, 80, 24);
    cancel_.SetCancel(true);
    ask_.on_click = [this] {
      // The text is complete only when MsgBox returns, so nothing is logged while the question is
      // open.
      log_->push_back(std::string("answer ") +
                      std::string(ResultName(
                          platform_.MsgBox("?", MsgBoxIcon::kExclamation, MsgBoxButtons::kYesNo))));
    };
    // Unloads the dialog from inside a handler of its own button, which also ends the modal loop
    // it was shown with.
    cancel_.on_click = [this] { Unload(); };
  }
  CommandButton ask_;
  CommandButton cancel_;

 private:
  Platform& platform_;
  std::vector<std::string>* log_;
};

TEST(UiWindows, ModalLoopsNestAndBlockTheWindowsBelow) {
  auto h = MakeHarness(BorderStyle::kNone, /*show_boxes=*/true);
  std::vector<std::string> log;
  int below_clicks = 0;
  h->Run([&](Platform& p) {
    auto* below = Probe(p)->Add<CommandButton>();
    below->Move(10, 400, 80, 24);
    below->on_click = [&] { ++below_clicks; };
  });
  h->Run([&](Platform& p) {
    // Show returns only when the dialog is closed, so the line after it marks the end of the modal
    // loop.
    p.ui().Open<QuestionDialog>(p, &log)->Show(ShowMode::kModal);
    log.push_back("dialog closed");
  });
  // The point is outside the dialog and on the probe's button, so it is the modal block, not the
  // dialog's area, that stops the click.
  ASSERT_TRUE(h->Ok("click 50 420"));  // below the modal dialog: ignored
  EXPECT_EQ(below_clicks, 0);
  // The dialog is framed: its client starts at (103, 122).
  ASSERT_TRUE(h->Ok("click 150 140"));  // "ask": a message box over the dialog
  ASSERT_TRUE(h->Ok("click 250 140"));  // the dialog's cancel button, under the box: ignored
  EXPECT_TRUE(log.empty());
  // Moves from Yes to No inside the box, so that Enter gives an answer other than the first
  // button's.
  ASSERT_TRUE(h->Ok("key Right"));
  ASSERT_TRUE(h->Ok("key Enter"));  // No
  ASSERT_TRUE(h->Ok("key Esc"));    // the dialog's cancel button
  EXPECT_EQ(log, (std::vector<std::string>{"answer No", "dialog closed"}));
  // The same click as before now arrives, since neither the box nor the dialog is left to block
  // it.
  ASSERT_TRUE(h->Ok("click 50 420"));
  EXPECT_EQ(below_clicks, 1);
}

TEST(UiWindows, ActivationMovesToTheWindowBelowWhenTheTopOneGoes) {
  auto h = MakeHarness();
  h->Run([&](Platform& p) {
    // Drops the activation from the start, so the log holds only what the second window causes.
    Probe(p)->log.clear();
    p.ui().Open<ProbeWindow>("Second", BorderStyle::kFixed)->Show();
  });
  h->Run([&](Platform& p) { p.ui().Find("Second")->Unload(); });
  std::vector<std::string> log;
  h->Run([&](Platform& p) { log = Probe(p)->log; });
  // The first entry comes from showing the second window and the last from unloading it, which
  // hands activation to the topmost visible window left.
  EXPECT_EQ(log, (std::vector<std::string>{"deactivate", "activate"}));
  const std::vector<std::string> t = h->transcript();
  EXPECT_NE(std::find(t.begin(), t.end(), "window Second shown caption=\"\""), t.end());
  EXPECT_NE(std::find(t.begin(), t.end(), "window Probe activated caption=\"\""), t.end());
}

TEST(UiWindows, LosingTheDesktopFocusDeactivatesTheActiveWindow) {
  auto h = MakeHarness();
  h->Run([&](Platform& p) {
    Probe(p)->log.clear();
    // Pushed into the backend like real input, so it is dispatched after this handler, and the log
    // is read in a later Run.
    h->backend().Push({InputType::kFocusLost});
  });
  // No window is active at this point, so regaining the focus activates the topmost visible one,
  // here the probe.
  h->Run([&](Platform& p) { h->backend().Push({InputType::kFocusGained}); });
  std::vector<std::string> log;
  h->Run([&](Platform& p) { log = Probe(p)->log; });
  EXPECT_EQ(log, (std::vector<std::string>{"deactivate", "activate"}));
}

}  // namespace
}  // namespace zbx
