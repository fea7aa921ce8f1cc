/*
 * Keeps a z-ordered list of windows, one active window and one mouse capture, and drives them from
 * an event loop over the backend. Step does one piece of work per turn: a posted task, posted
 * input, due timers, or else a repaint and a wait. Dispatch passes events to the active window,
 * the capture or the window under the pointer. Handlers may hide or unload windows while they run,
 * so IsLoaded is often tested again after a call. Modal windows and DoEvents loop inside a
 * handler, which is why unloaded windows stay in graveyard_ until the outermost loop turns.
 */
#include "shell/window/ui.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "shell/display/display_mode.h"
#include "shell/display/key_codes.h"
#include "shell/style/classic_style.h"
#include "shell/window/control.h"
#include "shell/window/timer.h"
#include "shell/window/transcript_quote.h"

namespace zbx {
namespace {

// A control and every container it sits in are visible.
bool ShownWithContainers(const Control& c) {
  for (const Control* k = &c; k != nullptr; k = k->container())
    if (!k->visible()) return false;
  return true;
}

// The parts of `from` outside `hole`: each rectangle splits into at most four bands.
std::vector<Rect> SubtractRect(const std::vector<Rect>& from, const Rect& hole) {
  std::vector<Rect> out;
  for (const Rect& r : from) {
    // Clipping the hole to r first keeps the bands inside r. The top and bottom bands take the
    // full width and the side bands only the height of h, so they do not overlap: {0,0,100,100}
    // less {20,30,40,10} gives {0,0,100,30}, {0,40,100,60}, {0,30,20,10} and {60,30,40,10}.
    const Rect h = r.Intersect(hole);
    if (h.empty()) {
      out.push_back(r);
      continue;
    }
    const Rect bands[] = {{r.x, r.y, r.width, h.y - r.y},
                          {r.x, h.bottom(), r.width, r.bottom() - h.bottom()},
                          {r.x, h.y, h.x - r.x, h.height},
                          {h.right(), h.y, r.right() - h.right(), h.height}};
    // A hole that touches an edge of r leaves a band without width or height there, and a hole
    // over all of r leaves no band.
    for (const Rect& b : bands)
      if (!b.empty()) out.push_back(b);
  }
  return out;
}

}  // namespace

Ui::Ui(Backend& backend, TraceSink* trace)
    : backend_(backend), trace_(trace), display_(kDisplayWidth, kDisplayHeight) {}

Ui::~Ui() {
  // From here on ForgetWindow returns at once, so a call made while the windows are being
  // destroyed leaves the lists alone.
  destroying_ = true;
  active_ = nullptr;
  capture_ = {};
  // The raw pointers go before the objects they point to, so a lookup made during destruction
  // finds no window.
  z_.clear();
  graveyard_.clear();
  owned_.clear();
}

void Ui::Trace(std::string_view what, const Window* w) {
  if (trace_ == nullptr) return;
  std::string line = "window " + w->name() + " " + std::string(what) +
                     " caption=" + QuoteForTranscript(w->caption());
  trace_->TraceLine(line);
}

// ---------------------------------------------------------------- windows

void Ui::Adopt(std::unique_ptr<Window> w) {
  Window* raw = w.get();
  owned_.push_back(std::move(w));
  z_.push_back(raw);
  // The window is already owned and in z_, so OnLoad can use it through the Ui like any loaded
  // window. Until the next Raise it lies above even the top-most windows.
  raw->set_loaded(true);
  raw->OnLoad();
}

Window* Ui::Find(std::string_view name) const {
  for (Window* w : z_)
    if (w->name() == name) return w;
  return nullptr;
}

bool Ui::IsLoaded(const Window* w) const { return std::find(z_.begin(), z_.end(), w) != z_.end(); }

int Ui::IndexOf(const Window* w) const {
  auto it = std::find(z_.begin(), z_.end(), w);
  return it == z_.end() ? -1 : static_cast<int>(it - z_.begin());
}

void Ui::Raise(Window* w) {
  if (!IsLoaded(w)) return;
  // Moves w to the end, then sorts the top-most windows behind it without disturbing the order
  // inside either group. With B top-most, raising A in {A, B, C} gives {B, C, A} and then {C, A,
  // B}.
  std::erase(z_, w);
  z_.push_back(w);
  // Top-most windows stay above the others.
  std::stable_partition(z_.begin(), z_.end(), [](Window* x) { return !x->top_most(); });
  RequestRepaint();
}

void Ui::ShowWindow(Window* w, ShowMode mode) {
  if (!IsLoaded(w)) return;
  const bool was_visible = w->visible();
  // Must come before Activate, which refuses a hidden window.
  w->set_visible(true);
  Raise(w);
  if (!was_visible) Trace("shown", w);
  Activate(w);
  RequestRepaint();
  UpdatePointer();
  // Blocks in a nested loop until the window is hidden or unloaded or the program ends.
  if (mode == ShowMode::kModal) RunModal(w);
}

void Ui::Activate(Window* w) {
  if (w == active_ || (w != nullptr && !w->visible())) return;
  Window* old = active_;
  // Set before OnDeactivate runs, so the old window's handler already sees the new active window.
  active_ = w;
  RequestRepaint();
  if (old != nullptr && IsLoaded(old)) old->OnDeactivate();
  // OnDeactivate may have activated another window or unloaded w; then this activation is out of
  // date and must not go on. A null w also stops here, leaving no window active.
  if (active_ != w || w == nullptr || !IsLoaded(w)) return;
  Trace("activated", w);
  // Focus is settled before OnActivate, so that handler can rely on it or move it. The window
  // itself gets OnGotFocus only when no control holds the focus afterwards.
  if (w->focus() == nullptr) w->FocusNext(false);
  w->OnActivate();
  if (IsLoaded(w) && w->focus() == nullptr) w->OnGotFocus();
}

void Ui::ActivateTopmost() {
  for (auto it = z_.rbegin(); it != z_.rend(); ++it) {
    if ((*it)->visible()) {
      Activate(*it);
      return;
    }
  }
  active_ = nullptr;
}

void Ui::HideWindow(Window* w) {
  if (!w->visible()) return;
  w->set_visible(false);
  if (capture_.window == w) capture_ = {};
  RequestRepaint();
  if (active_ == w) {
    // Cleared first so that Activate finds no old window: a window that is hidden or unloaded
    // while active gets no OnDeactivate from here.
    active_ = nullptr;
    ActivateTopmost();
  }
  UpdatePointer();
}

bool Ui::UnloadWindow(Window* w, UnloadMode mode) {
  if (!IsLoaded(w)) return true;
  bool cancel = false;
  w->OnQueryUnload(mode, &cancel);
  // The result says whether the window is gone, not whether this call removed it. OnQueryUnload
  // may have unloaded w itself, and then even a cancel returns true.
  if (cancel || !IsLoaded(w)) return !IsLoaded(w);
  w->OnUnload();
  if (!IsLoaded(w)) return true;
  const bool was_active = active_ == w;
  w->set_visible(false);
  w->set_loaded(false);
  std::erase(z_, w);
  std::erase(barriers_, w);
  if (capture_.window == w) capture_ = {};
  Trace("unloaded", w);
  auto it = std::find_if(owned_.begin(), owned_.end(), [w](auto& p) { return p.get() == w; });
  if (it != owned_.end()) {
    // The object must outlive this call, because the unload may come from one of the window's own
    // handlers that is still on the stack. Step frees it later, at depth 1.
    graveyard_.push_back(std::move(*it));
    owned_.erase(it);
  }
  RequestRepaint();
  if (was_active) {
    active_ = nullptr;
    ActivateTopmost();
  }
  // A program without loaded windows is over; the loops test this flag before their next turn.
  if (z_.empty()) ended_ = true;
  UpdatePointer();
  return true;
}

void Ui::UnloadAll(UnloadMode mode) {
  while (!z_.empty()) {
    // Goes from the top down and stops at the first window that refuses, leaving it and those
    // below loaded.
    if (!UnloadWindow(z_.back(), mode)) return;
  }
}

void Ui::ForgetControl(const Control* c) {
  // Only the control is dropped. The press stays captured, and its remaining moves and release go
  // to the window's own handlers.
  if (capture_.control == c) capture_.control = nullptr;
}

void Ui::ForgetWindow(const Window* w) {
  if (destroying_) return;
  if (active_ == w) active_ = nullptr;
  if (capture_.window == w) capture_ = {};
  std::erase(z_, w);
}

void Ui::PopTimerBarrier(Window* w) {
  auto it = std::find(barriers_.rbegin(), barriers_.rend(), w);
  // Removes the newest entry for w. A reverse iterator's base lies one past its element, so the
  // next one's base is the element itself: in {A, B, A} the last A goes.
  if (it != barriers_.rend()) barriers_.erase(std::next(it).base());
}

bool Ui::TimersBlocked(const Window* w) const {
  if (barriers_.empty()) return false;
  // Only the newest barrier counts. If it is not loaded its index is -1 and nothing is blocked;
  // the barrier itself and the windows above it keep ticking.
  const int b = IndexOf(barriers_.back());
  return b >= 0 && IndexOf(w) < b;
}

bool Ui::InputBlocked(const Window* w) const {
  if (TimersBlocked(w)) return true;
  if (modal_stack_.empty()) return false;
  // The innermost modal window blocks those below it: with {main, dialog} and dialog modal, main
  // has index 0 < 1 and is blocked, while dialog is not. A modal window that is already unloaded
  // has index -1 and blocks nothing.
  const int m = IndexOf(modal_stack_.back());
  return m >= 0 && IndexOf(w) < m;
}

// ---------------------------------------------------------------- loop

void Ui::Run(const std::function<void()>& start) {
  // Depth 1 marks the outermost loop; nested loops count up from here, and Step frees unloaded
  // windows only at 1.
  depth_ = 1;
  try {
    if (start) start();
    // If start opened no window, no unload would ever set the flag, so it is set here instead of
    // waiting for input.
    if (z_.empty()) ended_ = true;
    while (!ended_) Step();
  } catch (const ProgramEnded&) {
    ended_ = true;
  } catch (const std::exception& e) {
    // A failure no screen handles: say so, then end the program.
    const std::string what = e.what();
    if (failure_handler_) {
      // An exception from the failure handler itself is dropped, so the program still reaches its
      // end below.
      try {
        failure_handler_(what);
      } catch (...) {
      }
    }
    ended_ = true;
  }
  depth_ = 0;
  FinishProgram();
}

void Ui::FinishProgram() {
  // Keeps the "exit" line to one per Ui, however often the end is reached.
  if (exit_traced_) return;
  exit_traced_ = true;
  if (trace_ != nullptr) trace_->TraceLine("exit");
}

void Ui::End() {
  // Set before the throw, so the loops also stop if a handler on the way swallows the exception.
  ended_ = true;
  throw ProgramEnded{};
}

void Ui::Step() {
  // At depth 1 no handler is on the stack, so no code of an unloaded window can still be running.
  // In a nested loop one may be, and freeing its window would leave it with dead members.
  if (depth_ == 1) graveyard_.clear();
  if (turn_hook_) turn_hook_();
  if (!tasks_.empty()) {
    // Moved out and popped before it runs, because the task may post further tasks or run a nested
    // loop that takes from the same queue.
    const std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    task();
    return;
  }
  if (!posted_.empty()) {
    const InputEvent e = posted_.front();
    posted_.pop_front();
    Dispatch(e);
    return;
  }
  if (FireDueTimers()) return;
  // Reached only when no task, posted input or due timer is left, so any number of changes made by
  // them share one frame.
  if (dirty_) Compose();
  UpdatePointer();
  InputEvent e;
  // Without an event the wait has ended for a timer, so the due ones tick at once.
  if (backend_.WaitEvent(NextDue(), &e)) {
    Dispatch(e);
  } else {
    FireDueTimers();
  }
}

void Ui::DoEvents() {
  // The extra depth protects windows unloaded by the handlers called here. Posted tasks are not
  // taken in this loop; they wait for a Step.
  ++depth_;
  // Bounded, so a handler that keeps posting cannot hold DoEvents forever.
  for (int i = 0; i < 1000 && !ended_; ++i) {
    if (!posted_.empty()) {
      const InputEvent e = posted_.front();
      posted_.pop_front();
      Dispatch(e);
      continue;
    }
    if (FireDueTimers()) continue;
    if (dirty_) Compose();
    InputEvent e;
    // The deadline is the present moment, so this only picks up input that is already there, and
    // the loop ends when there is none.
    if (!backend_.WaitEvent(clock().NowMs(), &e)) break;
    Dispatch(e);
  }
  --depth_;
}

void Ui::RunModal(Window* w) {
  w->set_modal(true);
  modal_stack_.push_back(w);
  ++depth_;
  // A destructor does the cleanup because End and failing handlers leave the loop by exception.
  // The modal flag is reset only on a window that is still loaded.
  struct Pop {
    Ui* ui;
    Window* w;
    ~Pop() {
      --ui->depth_;
      std::erase(ui->modal_stack_, w);
      if (ui->IsLoaded(w)) w->set_modal(false);
    }
  } pop{this, w};
  while (!ended_ && IsLoaded(w) && w->visible()) Step();
}

std::optional<uint64_t> Ui::NextDue() const {
  std::optional<uint64_t> due;
  for (Window* w : z_) {
    // Has to skip the same timers as FireDueTimers. An overdue timer that may not tick would
    // otherwise end each wait at once and make the loop spin.
    if (TimersBlocked(w)) continue;
    for (Timer* t : w->timers())
      if (t->armed() && (!due || t->due() < *due)) due = t->due();
  }
  return due;
}

bool Ui::FireDueTimers() {
  const uint64_t now = clock().NowMs();
  bool fired = false;
  std::vector<Timer*> done;
  // Searches all windows again after each tick, since a handler may add or unload windows and
  // timers. The earliest due timer goes first, and on a tie the one found first, from the bottom
  // window up.
  for (;;) {
    Timer* next = nullptr;
    for (Window* w : z_) {
      if (TimersBlocked(w)) continue;
      for (Timer* t : w->timers()) {
        if (!t->armed() || t->due() > now) continue;
        // A timer ticks at most once per call, so one that is due again straight away cannot keep
        // the caller here.
        if (std::find(done.begin(), done.end(), t) != done.end()) continue;
        if (next == nullptr || t->due() < next->due()) next = t;
      }
    }
    if (next == nullptr) return fired;
    done.push_back(next);
    fired = true;
    next->Fire(now);
    if (ended_) return true;
  }
}

void Ui::SendKey(int key_code, int shift) {
  // The target is chosen when the event is dispatched, so the key goes to whichever window is
  // active by then.
  posted_.push_back({InputType::kKeyDown, key_code, shift, 0, pointer_pos_.x, pointer_pos_.y});
  posted_.push_back({InputType::kKeyUp, key_code, shift, 0, pointer_pos_.x, pointer_pos_.y});
}

void Ui::ShowHelp() {
  if (help_handler_) help_handler_(active_ != nullptr ? active_->help_topic() : std::string());
}

// ---------------------------------------------------------------- input

void Ui::Dispatch(const InputEvent& e) {
  switch (e.type) {
    case InputType::kQuit:
      // The session is over: windows may still say goodbye, but none may stay.
      UnloadAll(UnloadMode::kAppWindows);
      // A window refused to unload, but the session ends regardless, so the program is left by
      // exception.
      if (!z_.empty()) End();
      break;
    case InputType::kKeyDown:
    case InputType::kKeyUp:
      DispatchKey(e);
      break;
    // Needs no action: its arrival has already ended the wait, and the loop's next turn finds any
    // posted task.
    case InputType::kWake:
      break;
    case InputType::kFocusLost:
      // Another application became active: our active window is deactivated.
      if (active_ != nullptr) {
        Window* old = active_;
        // Cleared before the call, so OnDeactivate sees no active window and a later kFocusGained
        // activates the topmost one.
        active_ = nullptr;
        RequestRepaint();
        old->OnDeactivate();
      }
      break;
    case InputType::kFocusGained:
      if (active_ == nullptr) ActivateTopmost();
      break;
    case InputType::kMouseWheel:
      DispatchWheel(e);
      break;
    default:
      DispatchMouse(e);
      break;
  }
  UpdatePointer();
}

void Ui::DispatchKey(const InputEvent& e) {
  Window* w = active_;
  if (w == nullptr || !w->visible() || InputBlocked(w)) return;
  // Handlers share this one copy and swallow the key by setting key_code to 0, which ends the
  // steps below. A key goes to the window on preview, then to on_key_down, HandleKey and last
  // DefaultKeyAction.
  KeyEvent k{e.key, e.shift};
  Control* focus = w->focus();
  if (focus != nullptr && !focus->IsLive()) focus = nullptr;
  if (e.type == InputType::kKeyUp) {
    if (w->key_preview() || focus == nullptr) w->OnKeyUp(k);
    if (k.key_code != 0 && focus != nullptr && IsLoaded(w) && focus->on_key_up) focus->on_key_up(k);
    return;
  }
  if (w->key_preview() || focus == nullptr) {
    w->OnKeyDown(k);
    if (k.key_code == 0 || !IsLoaded(w)) return;
    // The window's handler may have moved the focus or disabled the control, so the target is
    // looked up afresh.
    focus = w->focus();
    if (focus != nullptr && !focus->IsLive()) focus = nullptr;
  }
  if (focus != nullptr && focus->on_key_down) {
    focus->on_key_down(k);
    if (k.key_code == 0 || !IsLoaded(w)) return;
  }
  if (focus != nullptr && focus->HandleKey(k)) return;
  DefaultKeyAction(w, k);
}

bool Ui::DefaultKeyAction(Window* w, KeyEvent& k) {
  const bool alt = (k.shift & kAltBit) != 0;
  // Shift reverses the direction. Ctrl+Tab and Alt+Tab do not move the focus.
  if (k.key_code == kKeyTab && !alt && (k.shift & kCtrlBit) == 0) {
    w->FocusNext((k.shift & kShiftBit) != 0);
    return true;
  }
  if (alt &&
      ((k.key_code >= 'A' && k.key_code <= 'Z') || (k.key_code >= '0' && k.key_code <= '9'))) {
    // The first visible and enabled control in tab order wins when several share an access key.
    // Alt with a letter or digit that matches none ends here and reaches no button.
    for (Control* c : w->TabOrder())
      if (c->visible() && c->enabled() && c->AccessKey() == k.key_code) {
        c->OnAccessKey();
        return true;
      }
    return false;
  }
  Control* button = nullptr;
  // Enter and Escape count only without modifiers, so Shift+Enter presses nothing. A button that
  // is not live is passed over as if none were set.
  if (k.key_code == kKeyReturn && k.shift == 0) button = w->default_button();
  if (k.key_code == kKeyEscape && k.shift == 0) button = w->cancel_button();
  if (button != nullptr && button->IsLive()) {
    if (button->on_click) button->on_click();
    return true;
  }
  if (k.key_code == kKeyF1) {
    ShowHelp();
    return true;
  }
  return false;
}

// The wheel turns what is under the pointer, if that window takes input now.
void Ui::DispatchWheel(const InputEvent& e) {
  pointer_pos_ = {e.x, e.y};
  Window* w = WindowAt(e.x, e.y);
  if (w != nullptr && !InputBlocked(w) && e.wheel != 0) w->OnMouseWheel(e.wheel);
}

Window* Ui::WindowAt(int x, int y) const {
  for (auto it = z_.rbegin(); it != z_.rend(); ++it)
    if ((*it)->visible() && (*it)->outer_rect().Contains(x, y)) return *it;
  return nullptr;
}

MouseEvent Ui::LocalEvent(const InputEvent& e, const Window* w, const Control* c) const {
  const Rect client = w->client_rect();
  // Display to client to control coordinates: with the client at (103, 122) and a control at (10,
  // 10) in it, a pointer at (150, 140) becomes (47, 18) and then (37, 8).
  MouseEvent m{e.button, e.shift, e.x - client.x, e.y - client.y};
  if (c != nullptr) {
    const Rect b = c->ClientBounds();
    m.x -= b.x;
    m.y -= b.y;
  }
  return m;
}

void Ui::DispatchMouse(const InputEvent& e) {
  pointer_pos_ = {e.x, e.y};
  // While a button is held, moves and releases belong to what was pressed, even outside its window
  // and whatever lies under the pointer.
  if (capture_.part != CapturePart::kNone) {
    MouseToCapture(e);
    return;
  }
  if (e.type == InputType::kMouseDown) {
    Window* w = WindowAt(e.x, e.y);
    if (w != nullptr && !InputBlocked(w)) MouseDownOn(w, e);
    return;
  }
  MouseToHover(e);
}

void Ui::MouseDownOn(Window* w, const InputEvent& e) {
  if (w != active_) Activate(w);
  // Activate runs handlers, and these may have hidden or unloaded the window that was pressed.
  if (!IsLoaded(w) || !w->visible()) return;
  capture_ = {};
  capture_.window = w;
  capture_.buttons = e.button;
  const Rect outer = w->outer_rect();
  if (w->border_style() == BorderStyle::kFixed && !w->client_rect().Contains(e.x, e.y)) {
    // Tested before the caption, so a point that lies in both counts as the close box.
    if (classic::CloseBoxRect(outer).Contains(e.x, e.y) && e.button == kLeftButton) {
      capture_.part = CapturePart::kCloseBox;
      capture_.close_pressed = true;
    } else if (classic::CaptionRect(outer).Contains(e.x, e.y) && e.button == kLeftButton) {
      capture_.part = CapturePart::kCaption;
      // Remembers where in the window it was grabbed. Pressed at (100, 10) with the window at (0,
      // 0), a move to (150, 40) puts its corner at (50, 30).
      capture_.grab = {e.x - outer.x, e.y - outer.y};
    } else {
      capture_ = {};
    }
    RequestRepaint();
    return;
  }
  const Rect client = w->client_rect();
  Control* c = w->ControlAt(e.x - client.x, e.y - client.y);
  // Recorded before the handlers run, so that ForgetControl can clear the control if it goes away
  // during them.
  capture_.part = CapturePart::kClient;
  capture_.control = c;
  if (c != nullptr) {
    if (c->CanFocus()) c->SetFocus();
    c->HandleMouseDown(LocalEvent(e, w, c));
  } else {
    w->OnMouseDown(LocalEvent(e, w, nullptr));
  }
}

void Ui::MouseToCapture(const InputEvent& e) {
  Window* w = capture_.window;
  if (w == nullptr || !IsLoaded(w)) {
    capture_ = {};
    return;
  }
  // The capture lasts until the last button is up: left 1 plus right 2 makes 3, releasing the
  // right leaves 1, and only releasing the left gives 0.
  if (e.type == InputType::kMouseDown) capture_.buttons |= e.button;
  if (e.type == InputType::kMouseUp) capture_.buttons &= ~e.button;
  const bool released = e.type == InputType::kMouseUp && capture_.buttons == 0;
  switch (capture_.part) {
    case CapturePart::kCloseBox: {
      const bool inside = classic::CloseBoxRect(w->outer_rect()).Contains(e.x, e.y);
      if (inside != capture_.close_pressed) RequestRepaint();
      capture_.close_pressed = inside;
      if (released) {
        // Cleared before UnloadWindow, whose query handler may open a nested loop that needs the
        // mouse for itself.
        capture_ = {};
        RequestRepaint();
        if (inside) UnloadWindow(w, UnloadMode::kControlMenu);
      }
      return;
    }
    case CapturePart::kCaption:
      if (e.type == InputType::kMouseMove) w->Move(e.x - capture_.grab.x, e.y - capture_.grab.y);
      if (released) capture_ = {};
      return;
    default:
      break;
  }
  Control* c = capture_.control;
  const MouseEvent m = LocalEvent(e, w, c);
  // Released before the handlers below, because a click may run a modal loop, and its mouse input
  // would otherwise still go to this control. The control and local position were taken
  // beforehand.
  if (released) capture_ = {};
  if (c != nullptr) {
    const bool inside = m.x >= 0 && m.y >= 0 && m.x < c->width() && m.y < c->height();
    if (e.type == InputType::kMouseDown) c->HandleMouseDown(m);
    if (e.type == InputType::kMouseMove) c->HandleMouseMove(m);
    if (e.type == InputType::kMouseUp) c->HandleMouseUp(m, inside && released);
    return;
  }
  if (e.type == InputType::kMouseDown) w->OnMouseDown(m);
  if (e.type == InputType::kMouseMove) w->OnMouseMove(m);
  if (e.type == InputType::kMouseUp) {
    w->OnMouseUp(m);
    const Rect client = w->client_rect();
    // A click needs the left button, released last and inside the client, and a window that
    // survived OnMouseUp.
    if (released && e.button == kLeftButton && IsLoaded(w) && client.Contains(e.x, e.y))
      w->OnClick();
  }
}

void Ui::MouseToHover(const InputEvent& e) {
  Window* w = WindowAt(e.x, e.y);
  if (w == nullptr || InputBlocked(w) || !w->client_rect().Contains(e.x, e.y)) return;
  const Rect client = w->client_rect();
  Control* c = w->ControlAt(e.x - client.x, e.y - client.y);
  const MouseEvent m = LocalEvent(e, w, c);
  if (c != nullptr) {
    if (e.type == InputType::kMouseMove) c->HandleMouseMove(m);
    // No press was captured, so this release is passed on as one that cannot make a click.
    if (e.type == InputType::kMouseUp) c->HandleMouseUp(m, false);
    return;
  }
  if (e.type == InputType::kMouseMove) w->OnMouseMove(m);
  if (e.type == InputType::kMouseUp) w->OnMouseUp(m);
}

void Ui::SetPointerPos(int x, int y) {
  pointer_pos_ = {x, y};
  backend_.WarpPointer(x, y);
}

void Ui::UpdatePointer() {
  PointerShape shape = PointerShape::kDefault;
  const PointerImage* image = nullptr;
  Window* w =
      capture_.window != nullptr ? capture_.window : WindowAt(pointer_pos_.x, pointer_pos_.y);
  if (w != nullptr && !InputBlocked(w) && w->client_rect().Contains(pointer_pos_)) {
    const Rect client = w->client_rect();
    Control* c = capture_.window != nullptr
                     ? capture_.control
                     : w->ControlAt(pointer_pos_.x - client.x, pointer_pos_.y - client.y);
    // A pointer set on the window overrides those of its controls. During a capture the captured
    // control decides, not the one under the pointer.
    if (w->pointer() != PointerShape::kDefault) {
      shape = w->pointer();
      image = &w->pointer_image();
    } else if (c != nullptr) {
      shape = c->pointer();
      image = &c->pointer_image();
    }
  }
  // A custom shape without pixels falls back to the default. For other shapes the image is
  // dropped, so the comparison below does not see a change that makes no difference.
  if (shape == PointerShape::kCustom && (image == nullptr || image->empty()))
    shape = PointerShape::kDefault;
  if (shape != PointerShape::kCustom) image = nullptr;
  if (shape == shown_pointer_ && image == shown_image_) return;
  shown_pointer_ = shape;
  shown_image_ = image;
  backend_.SetPointer(shape, image);
}

// ---------------------------------------------------------------- display

void Ui::ComposeNow() { Compose(); }

void Ui::Compose() {
  // Cleared before painting, so a repaint requested by a control's Paint stays pending for another
  // frame.
  dirty_ = false;
  const std::optional<size_t> cover = CoveringWindow();
  Painter p(display_, &text());
  // When a window covers the display, the desktop fill and the windows below it are left out.
  if (!cover) {
    display_.Fill(ToPixel(colors::kDesktop));
    p.CountWritten(int64_t{display_.width()} * display_.height());
  }
  const size_t first = cover.value_or(0);
  for (size_t i = first; i < z_.size(); ++i)
    if (z_[i]->visible()) PaintWindow(p, z_[i]);
  last_frame_writes_ = {p.pixels_written(), p.pixels_staged()};
  backend_.Present(display_);
  ++present_count_;
}

// The game's screens stack full-screen windows; painting the ones hidden under the top one (and
// the desktop) would only be overwritten. A window hides what lies below when it covers the
// display and paints all of itself: a frame fills its outside, a canvas its client area.
// Returns the topmost such window, or nothing when the desktop shows somewhere.
std::optional<size_t> Ui::CoveringWindow() const {
  const Rect display = display_.bounds();
  for (size_t i = z_.size(); i-- > 0;) {
    const Window* w = z_[i];
    if (!w->visible()) continue;
    const bool framed = w->border_style() == BorderStyle::kFixed;
    const Rect area = framed ? w->outer_rect() : w->client_rect();
    // A framed window is measured by its outer rectangle, a borderless one by its client, and the
    // latter must also have a canvas large enough to fill it.
    if (area.Intersect(display) == display && (framed || CanvasCoversClient(*w))) return i;
  }
  return std::nullopt;
}

bool Ui::CanvasCoversClient(const Window& w) {
  const Rect canvas = w.canvas().surface().bounds();
  return canvas.width >= w.client_rect().width && canvas.height >= w.client_rect().height;
}

// The canvas goes everywhere in the client except under controls that paint all of their own
// pixels (a hosted view): there it would only be overwritten.
void Ui::CopyCanvas(Painter& p, Window* w, const Rect& client) {
  const Surface& canvas = w->canvas().surface();
  // The parts are in display coordinates, starting with the piece of the client that the canvas
  // reaches. Each opaque control is cut out, clipped to its container, since what the container
  // hides still needs the canvas.
  std::vector<Rect> parts = {client.Intersect(canvas.bounds().Translated(client.x, client.y))};
  for (Control* c : w->controls()) {
    if (!c->opaque() || !ShownWithContainers(*c)) continue;
    Rect covered = c->ClientBounds();
    if (c->container() != nullptr) covered = covered.Intersect(c->container()->ClientBounds());
    parts = SubtractRect(parts, covered.Translated(client.x, client.y));
  }
  for (const Rect& r : parts) p.Blit({r.x, r.y}, canvas, r.Translated(-client.x, -client.y));
}

void Ui::PaintWindow(Painter& p, Window* w) {
  const Rect outer = w->outer_rect();
  if (w->border_style() == BorderStyle::kFixed) {
    const bool pressed =
        capture_.part == CapturePart::kCloseBox && capture_.window == w && capture_.close_pressed;
    classic::DrawWindowFrame(p, outer, w->caption(), w == active_, pressed,
                             CanvasCoversClient(*w) ? w->client_rect() : Rect{});
  }
  const Rect client = w->client_rect();
  p.Save();
  p.ClipTo(client);
  CopyCanvas(p, w, client);
  for (Control* c : w->controls()) {
    if (!ShownWithContainers(*c)) continue;
    const Rect b = c->ClientBounds();
    p.Save();
    if (c->container() != nullptr) {
      const Rect cb = c->container()->ClientBounds();
      // Clipped before the translation, because the container's rectangle is relative to the
      // client. After it, the control paints with its own corner at (0, 0).
      p.ClipTo(cb.Translated(client.x, client.y));
    }
    p.Translate(client.x + b.x, client.y + b.y);
    p.ClipTo({0, 0, b.width, b.height});
    c->Paint(p);
    p.Restore();
  }
  p.Restore();
}

}  // namespace zbx
