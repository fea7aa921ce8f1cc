#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/core/trace_sink.h"
#include "shell/display/backend.h"
#include "shell/draw/painter.h"
#include "shell/draw/surface.h"
#include "shell/window/window.h"

namespace zbx {

class Control;
class Timer;

// Thrown by Ui::End() to leave every handler and loop at once; only Ui::Run catches it.
struct ProgramEnded {};

// The user-interface thread: windows and their stacking, activation, focus, mouse capture,
// timers, repaints and the event loop over one Backend. Nothing polls: the loop sleeps in the
// backend until the next input event or the next timer due. Modal windows run nested loops.
class Ui {
 public:
  explicit Ui(Backend& backend, TraceSink* trace = nullptr);
  ~Ui();
  Ui(const Ui&) = delete;
  Ui& operator=(const Ui&) = delete;

  Backend& backend() { return backend_; }
  Clock& clock() { return backend_.clock(); }
  TextRenderer& text() { return backend_.text(); }
  // Transcript lines: "window NAME shown|activated|unloaded caption=…" and "exit".
  void SetTrace(TraceSink* trace) { trace_ = trace; }
  TraceSink* trace() const { return trace_; }

  // --- Windows ---
  // Creates a window (constructor args after the Ui&) and runs its OnLoad; it stays hidden
  // until shown. The Ui owns it until it is unloaded.
  template <class T, class... Args>
  T* Open(Args&&... args) {
    auto w = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T* raw = w.get();
    Adopt(std::move(w));
    return raw;
  }
  // A loaded window by name, or null.
  Window* Find(std::string_view name) const;
  template <class T>
  T* Find() const {
    for (Window* w : z_)
      if (auto* t = dynamic_cast<T*>(w)) return t;
    return nullptr;
  }
  bool IsLoaded(const Window* w) const;
  Window* active_window() const { return active_; }
  // Loaded windows, bottom to top.
  const std::vector<Window*>& z_order() const { return z_; }

  // --- Running ---
  // Runs start (which opens the first windows), then events until the program ends: End()
  // is called, the last window is unloaded, or the backend asks to quit.
  void Run(const std::function<void()>& start = {});
  // Handles what is pending now (input, posted keys, due timers, repaints) without waiting.
  void DoEvents();
  // Ends the program at once: no further handler runs.
  [[noreturn]] void End();
  bool ended() const { return ended_; }
  // Queues a key press (down and up) as if typed, handled after the running handler.
  void SendKey(int key_code, int shift = 0);
  // What Run does with an exception that no handler caught, before the program ends: the
  // platform shows it in a message box.
  void SetFailureHandler(std::function<void(const std::string&)> handler) {
    failure_handler_ = std::move(handler);
  }
  // Runs task on this thread at the loop's next turn (after the running handler).
  void PostTask(std::function<void()> task) { tasks_.push_back(std::move(task)); }
  // What F1 does when nothing swallowed it: open the help viewer at the active window's topic.
  void SetHelpHandler(std::function<void(const std::string& topic)> handler) {
    help_handler_ = std::move(handler);
  }
  // Called at every turn of the event loop, before it waits (the test trace's state requests).
  void SetTurnHook(std::function<void()> hook) { turn_hook_ = std::move(hook); }
  void ShowHelp();

  // --- Display ---
  void RequestRepaint() { dirty_ = true; }
  bool repaint_pending() const { return dirty_; }
  // Composes the display and presents it, now.
  void ComposeNow();
  const Surface& display() const { return display_; }
  int present_count() const { return present_count_; }
  // What composing the last frame wrote, in pixels: into the display, and into surfaces on the
  // way there (pictures drawn elsewhere, then copied).
  struct FrameWrites {
    int64_t display = 0;
    int64_t staged = 0;
  };
  FrameWrites last_frame_writes() const { return last_frame_writes_; }
  Point pointer_pos() const { return pointer_pos_; }
  // Places the pointer in display coordinates.
  void SetPointerPos(int x, int y);
  PointerShape current_pointer() const { return shown_pointer_; }

  // --- Used by windows, controls and message boxes ---
  void Adopt(std::unique_ptr<Window> w);
  void ShowWindow(Window* w, ShowMode mode);
  void HideWindow(Window* w);
  bool UnloadWindow(Window* w, UnloadMode mode);
  void Activate(Window* w);
  void Raise(Window* w);
  void RunModal(Window* w);
  // While a barrier window is loaded, timers of the windows below it do not tick and they
  // take no input (message boxes).
  void PushTimerBarrier(Window* w) { barriers_.push_back(w); }
  void PopTimerBarrier(Window* w);
  bool TimersBlocked(const Window* w) const;
  bool InputBlocked(const Window* w) const;
  void ForgetControl(const Control* c);
  void ForgetWindow(const Window* w);
  void UpdatePointer();
  void Dispatch(const InputEvent& e);
  // The earliest due time of a timer that may tick now, if any.
  std::optional<uint64_t> NextDue() const;
  bool FireDueTimers();
  // One turn of the loop: posted input, due timers, repaint, then wait for input.
  void Step();

 private:
  enum class CapturePart { kNone, kClient, kCaption, kCloseBox };
  struct Capture {
    CapturePart part = CapturePart::kNone;
    Window* window = nullptr;
    Control* control = nullptr;
    int buttons = 0;
    Point grab;
    bool close_pressed = false;
  };

  void Trace(std::string_view what, const Window* w);
  int IndexOf(const Window* w) const;
  Window* WindowAt(int x, int y) const;
  void ActivateTopmost();
  void DispatchKey(const InputEvent& e);
  void DispatchMouse(const InputEvent& e);
  void DispatchWheel(const InputEvent& e);
  void MouseDownOn(Window* w, const InputEvent& e);
  void MouseToCapture(const InputEvent& e);
  void MouseToHover(const InputEvent& e);
  MouseEvent LocalEvent(const InputEvent& e, const Window* w, const Control* c) const;
  bool DefaultKeyAction(Window* w, KeyEvent& k);
  void UnloadAll(UnloadMode mode);
  void Compose();
  std::optional<size_t> CoveringWindow() const;
  static bool CanvasCoversClient(const Window& w);
  void PaintWindow(Painter& p, Window* w);
  void CopyCanvas(Painter& p, Window* w, const Rect& client);
  void FinishProgram();

  Backend& backend_;
  TraceSink* trace_;
  std::vector<std::unique_ptr<Window>> owned_;
  std::vector<std::unique_ptr<Window>> graveyard_;
  std::vector<Window*> z_;
  Window* active_ = nullptr;
  std::vector<Window*> modal_stack_;
  std::vector<Window*> barriers_;
  std::deque<InputEvent> posted_;
  std::deque<std::function<void()>> tasks_;
  Capture capture_;
  Surface display_;
  bool dirty_ = true;
  int present_count_ = 0;
  FrameWrites last_frame_writes_;
  int depth_ = 0;
  bool ended_ = false;
  bool exit_traced_ = false;
  bool destroying_ = false;
  Point pointer_pos_;
  PointerShape shown_pointer_ = PointerShape::kDefault;
  const PointerImage* shown_image_ = nullptr;
  std::function<void(const std::string& topic)> help_handler_;
  std::function<void()> turn_hook_;
  std::function<void(const std::string&)> failure_handler_;
};

}  // namespace zbx
