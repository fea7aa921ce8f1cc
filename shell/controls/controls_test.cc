#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shell/app/application.h"
#include "shell/app/platform.h"
#include "shell/controls/frame.h"
#include "shell/controls/hosted_view.h"
#include "shell/controls/label.h"
#include "shell/controls/list_box.h"
#include "shell/controls/scroll_bar.h"
#include "shell/script/headless_harness.h"

namespace zbx {
namespace {

// A borderless 640 x 480 window at (0, 0), so display and client coordinates agree, holding a
// scroll bar like the speed settings: minimum 3000 at the left, maximum 500 at the right.
class BarWindow : public Window {
 public:
  explicit BarWindow(Ui& ui)
      : Window(ui, "Bars"), frame_(*this), bar(*this), list(*this), label(*this), view(*this) {}
  void OnLoad() override {
    SetBorderStyle(BorderStyle::kNone);
    Move(0, 0, 640, 480);
    frame_.Move(0, 0, 300, 85);
    frame_.SetCaption("速度(&S)");
    frame_.Add(bar);
    bar.Move(10, 30, 230, 20);  // display (10, 30)-(239, 49)
    bar.SetRange(3000, 500);
    bar.SetSmallChange(100);
    bar.SetLargeChange(50);
    bar.SetValue(1500);
    bar.on_change = [this] { ++changes; };
    bar.on_scroll = [this] { ++scrolls; };
    list.Move(320, 10, 120, 60);
    label.Move(320, 200);
    view.Move(0, 300, 20, 20);
  }
  Frame frame_;
  ScrollBar bar;
  ListBox list;
  Label label;
  HostedView view;
  int changes = 0;
  int scrolls = 0;
};

class BarApp : public Application {
 public:
  void Start(Platform& p) override { p.ui().Open<BarWindow>()->Show(); }
};

BarWindow* Bars(Platform& p) { return p.ui().Find<BarWindow>(); }

TEST(ScrollBar, StepsWithTheMinimumAboveTheMaximum) {
  HeadlessHarness h([] { return std::make_unique<BarApp>(); });
  struct Case {
    int start;
    const char* command;
    int expect;
  };
  // Thumb of value 1500: 16 + 1500 * 182 / 2500 = 125, so the trough runs 26..134 left of it
  // and 151..223 right of it (display x).
  const Case cases[] = {
      {1500, "click 15 40", 1600},   // left arrow: toward the minimum, up in number
      {1500, "click 233 40", 1400},  // right arrow: toward the maximum
      {1500, "click 60 40", 1550},   // trough left of the thumb: a page toward the minimum
      {1500, "click 200 40", 1450},  // trough right of the thumb
      {3000, "click 15 40", 3000},   // no further than the ends
      {500, "click 233 40", 500},   {1500, "key Right", 1400},  // the bar has the focus
      {1500, "key Left", 1600},     {1500, "key Home", 3000},  {1500, "key End", 500},
  };
  for (const Case& c : cases) {
    h.Run([&](Platform& p) {
      Bars(p)->bar.SetValue(c.start);
      Bars(p)->bar.SetFocus();
      Bars(p)->changes = 0;
    });
    ASSERT_TRUE(h.Ok(c.command));
    int value = 0, changes = 0;
    h.Run([&](Platform& p) {
      value = Bars(p)->bar.value();
      changes = Bars(p)->changes;
    });
    EXPECT_EQ(value, c.expect) << c.start << " " << c.command;
    EXPECT_EQ(changes, c.expect != c.start ? 1 : 0) << c.start << " " << c.command;
  }
}

TEST(ScrollBar, ThumbDragScrollsAndReportsOneChangeOnRelease) {
  HeadlessHarness h([] { return std::make_unique<BarApp>(); });
  ASSERT_TRUE(h.Ok("down 142 40"));  // inside the thumb (125..140 in the bar, 135..150 shown)
  ASSERT_TRUE(h.Ok("move 170 40"));
  ASSERT_TRUE(h.Ok("move 400 45"));  // past the end: held at the maximum
  int value = 0, changes = 0, scrolls = 0;
  h.Run([&](Platform& p) {
    value = Bars(p)->bar.value();
    changes = Bars(p)->changes;
    scrolls = Bars(p)->scrolls;
  });
  EXPECT_EQ(value, 500);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(scrolls, 2);
  ASSERT_TRUE(h.Ok("up 400 45"));
  h.Run([&](Platform& p) { changes = Bars(p)->changes; });
  EXPECT_EQ(changes, 1);
}

// A held arrow steps once at once, again after 400 ms and then every 50 ms, on the virtual
// clock, only while the pointer stays on the arrow.
TEST(ScrollBar, HeldArrowRepeatsWhileThePointerStaysOnIt) {
  HeadlessHarness h([] { return std::make_unique<BarApp>(); });
  h.Run([&](Platform& p) { Bars(p)->changes = 0; });
  const std::pair<const char*, int> steps[] = {
      {"down 15 40", 1600}, {"wait 399", 1600},    {"wait 1", 1700},   {"wait 49", 1700},
      {"wait 1", 1800},     {"move 100 40", 1800}, {"wait 200", 1800},  // off the arrow
      {"move 15 40", 1800}, {"wait 50", 1900},     {"up 15 40", 1900}, {"wait 1000", 1900},
  };
  for (auto [command, expect] : steps) {
    ASSERT_TRUE(h.Ok(command)) << command;
    int value = 0;
    h.Run([&](Platform& p) { value = Bars(p)->bar.value(); });
    EXPECT_EQ(value, expect) << command;
  }
  int changes = 0;
  h.Run([&](Platform& p) { changes = Bars(p)->changes; });
  EXPECT_EQ(changes, 4);
}

// A held trough pages on until the thumb stands under the pointer, then stays.
TEST(ScrollBar, HeldTroughRepeatsUntilTheThumbReachesThePointer) {
  HeadlessHarness h([] { return std::make_unique<BarApp>(); });
  ASSERT_TRUE(h.Ok("down 60 40"));  // bar x 50, left of the thumb
  ASSERT_TRUE(h.Ok("wait 3000"));
  int value = 0, thumb_start = 0, thumb_end = 0;
  h.Run([&](Platform& p) {
    const ScrollBar& bar = Bars(p)->bar;
    value = bar.value();
    thumb_start = bar.ThumbStart();
    thumb_end = thumb_start + bar.ThumbLength();
  });
  EXPECT_GT(value, 1550);  // more than the first page
  EXPECT_LE(thumb_start, 50);
  EXPECT_GT(thumb_end, 50);
  ASSERT_TRUE(h.Ok("wait 1000"));
  int later = 0;
  h.Run([&](Platform& p) { later = Bars(p)->bar.value(); });
  EXPECT_EQ(later, value);
  ASSERT_TRUE(h.Ok("up 60 40"));
}

TEST(ScrollBar, ChangeHandlerMaySnapTheValue) {
  // The speed screens snap every value down to a multiple of 100 inside the change event.
  HeadlessHarness h([] { return std::make_unique<BarApp>(); });
  h.Run([&](Platform& p) {
    ScrollBar& bar = Bars(p)->bar;
    bar.on_change = [&bar] { bar.SetValue(bar.value() / 100 * 100); };
  });
  const std::pair<const char*, int> cases[] = {{"click 200 40", 1400}, {"click 60 40", 1400}};
  for (auto [command, expect] : cases) {
    ASSERT_TRUE(h.Ok(command));
    int value = 0;
    h.Run([&](Platform& p) { value = Bars(p)->bar.value(); });
    EXPECT_EQ(value, expect) << command;
  }
}

TEST(ScrollBar, RangeChangeClampsTheValue) {
  HeadlessHarness h([] { return std::make_unique<BarApp>(); });
  int value = 0;
  h.Run([&](Platform& p) {
    Bars(p)->bar.SetRange(0, 100);
    value = Bars(p)->bar.value();
  });
  EXPECT_EQ(value, 100);
}

TEST(Frame, AccessKeyMovesTheFocusIntoTheFrame) {
  HeadlessHarness h([] { return std::make_unique<BarApp>(); });
  h.Run([&](Platform& p) { Bars(p)->list.SetFocus(); });
  ASSERT_TRUE(h.Ok("key Alt+S"));
  bool focused = false;
  h.Run([&](Platform& p) { focused = Bars(p)->bar.HasFocus(); });
  EXPECT_TRUE(focused);
}

TEST(ListBox, KeepsItemsSortedAndScrollsToTheSelection) {
  HeadlessHarness h([] { return std::make_unique<BarApp>(); });
  std::vector<std::string> items;
  int clicks = 0, top = 0;
  h.Run([&](Platform& p) {
    ListBox& list = Bars(p)->list;
    list.SetSorted(true);
    for (const char* s : {"delta", "alpha", "echo", "charlie", "bravo", "golf", "foxtrot"})
      list.AddItem(s);
    for (int i = 0; i < list.count(); ++i) items.push_back(list.item(i));
    list.on_click = [&] { ++clicks; };
    list.SetFocus();
    list.SetListIndex(0);
  });
  EXPECT_EQ(items, (std::vector<std::string>{"alpha", "bravo", "charlie", "delta", "echo",
                                             "foxtrot", "golf"}));
  ASSERT_TRUE(h.Ok("key End"));
  std::string text;
  h.Run([&](Platform& p) {
    text = Bars(p)->list.text();
    top = Bars(p)->list.top_index();
  });
  EXPECT_EQ(text, "golf");
  EXPECT_GT(top, 0);
  EXPECT_EQ(clicks, 2);
  ASSERT_TRUE(h.Ok("click 330 14"));  // the first row shown
  h.Run([&](Platform& p) { EXPECT_EQ(Bars(p)->list.list_index(), top); });
}

TEST(Label, AutoSizeMeasuresTheCaption) {
  HeadlessHarness h([] { return std::make_unique<BarApp>(); });
  Size one, two, bigger;
  h.Run([&](Platform& p) {
    Label& l = Bars(p)->label;
    l.SetAutoSize(true);
    l.SetFont("ＭＳ ゴシック", 12);
    l.SetCaption("漢字");
    one = {l.width(), l.height()};
    l.SetCaption("漢字漢字");
    two = {l.width(), l.height()};
    l.SetFont("ＭＳ ゴシック", 24);
    bigger = {l.width(), l.height()};
  });
  EXPECT_GT(one.width, 0);
  EXPECT_EQ(two.width, 2 * one.width);  // a fixed-pitch face
  EXPECT_EQ(two.height, one.height);
  EXPECT_GT(bigger.height, one.height);
}

TEST(HostedView, PaintRequestsCoalesceAndRefreshPaintsAtOnce) {
  HeadlessHarness h([] { return std::make_unique<BarApp>(); });
  int paints = 0;
  uint32_t during_refresh = 0;
  h.Run([&](Platform& p) {
    HostedView& v = Bars(p)->view;
    v.on_paint = [&](const PixelRegion& s) {
      ++paints;
      s.Fill(0x123456);
    };
    for (int i = 0; i < 10; ++i) v.RequestPaint();
  });
  EXPECT_EQ(paints, 1);
  h.Run([&](Platform& p) {
    Bars(p)->view.Refresh();
    during_refresh = h.backend().frame().Pixel(5, 305);
  });
  EXPECT_EQ(paints, 2);
  EXPECT_EQ(during_refresh, 0x123456u);
}

}  // namespace
}  // namespace zbx
