// The program's one Application: the backend, the collection of loaded windows, the timers, the
// event loop and its nested loops (modal windows, window moves), Sleep and End. All input is
// routed to windows and controls here, in Dispatch.
#pragma once

#include "toolkit/backend.h"
#include "toolkit/desktop_windows.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace quonder {

class Form;
class Control;
class TextBox;

// Thrown by End() to unwind to the top of the event loop; only Application's loops catch it.
struct EndProgram {};

class Application {
  public:
    // The backend must outlive the application, and the application its windows.
    explicit Application(Backend& backend);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Backend& Desktop() const { return backend_; }

    // Runs when the system asks the program to end (EndRequest: a signal, a window destroyed by
    // another program, the display lost), whatever window is up; then the program ends as End()
    // ends it.
    std::function<void()> EndRequested;

    // Handles events and timer ticks until End() or until no window is loaded. Waits for the
    // next event or the next tick; never polls.
    void Run();
    // Unloads every loaded window through the collection, then unwinds to the loop that runs the
    // program (Run, RunUntilIdle, RunFor), or to the loop of a modal window shown outside all of
    // them, which catches the end itself: no code after End runs.
    [[noreturn]] void End();
    // Puts what changed on the screen (windows and pixels), then blocks for `ms`. Input that comes meanwhile
    // is handled afterwards, in order; timers that fell due tick once, late.
    void Sleep(uint32_t ms);

    // The collection of loaded windows, in the order they were loaded: a copy, so a pass over it
    // reaches every window even while each is unloaded in turn.
    std::vector<Form*> Forms() const { return loaded_; }
    // The window that takes the keys: the modal window if one is up, else the one last shown or
    // clicked that is still visible.
    Form* ActiveForm() const;
    bool Ended() const { return ended_; }

    // For tests and tools: handle every queued event and every tick that is due, without letting
    // time pass; and the same while `ms` milliseconds of the backend's clock pass.
    void RunUntilIdle();
    void RunFor(uint64_t ms);

    // The desktop's window move (the SendMessageA of winapi.h): the window follows the pointer
    // until the mouse button is released; a nested loop, with timers ticking. Keys pressed
    // meanwhile are handled after it.
    void MoveWithPointer(NativeWindow w);

  private:
    friend class Form; // tells of its loads, unloads, showing, hiding and changes (below)

    struct Press {
        Form* form = nullptr;
        uint64_t generation = 0;
        Control* control = nullptr;
    };
    struct Move {
        Form* form = nullptr;
        uint64_t generation = 0;
        int startX = 0, startY = 0;      // pointer on the screen when the move began
        int startLeft = 0, startTop = 0; // window then
        bool done = false;
    };

    // ---- told by Form ----
    // A window loads: it joins the collection and gets its native window (hidden, in its place).
    NativeWindow Register(Form& f);
    // A window's place, size or visibility changed: passed on to the desktop at once outside any
    // handler, else with everything else the handler changed (SyncWindows).
    void WindowChanged();
    // The window goes in front and takes the keyboard at the next SyncWindows.
    void BringToFront(Form& f);
    // Destroys a native window at the next SyncWindows (at once outside any handler).
    void DestroyLater(NativeWindow w);
    // The window's pixels on the screen now, composed first if they changed (Form::Refresh); its
    // place still waits for SyncWindows. Nothing for a window out of sight, or about to be shown.
    void Refresh(Form& f);
    DesktopWindows& Windows() { return windows_; }
    // Brings the desktop up to date: every window's size and place, the windows brought to the
    // front (in the order asked), the frames of the windows that changed or were just shown, then
    // the windows hidden and destroyed.
    void SyncWindows();
    void Forget(Form& f);
    void Activate(Form& f);
    void Deactivate(Form& f); // hidden: activation passes on to the window shown last
    void RunModal(Form& f);
    // Composes the window into its frame on the desktop.
    void Compose(Form& f);

    // The loop shared by Run, modal windows, moves, RunUntilIdle and RunFor: returns when
    // done() holds, or when nothing is left to do before `until` (WaitForever: never).
    void Loop(const std::function<bool()>& done, uint64_t until, bool idle);
    void CatchEnd(const std::function<void()>& body);
    uint64_t NextTick() const;
    bool TickDueTimers();

    // Routing, all of it.
    void Dispatch(const InputEvent& e);
    void DispatchMove(const InputEvent& e);
    void KeyDown(const InputEvent& e);
    void KeyPress(const InputEvent& e);
    void Mouse(const InputEvent& e);
    void CloseRequest(const InputEvent& e);
    Form* FormOf(NativeWindow w) const;
    bool Blocked(const Form& f) const;    // a modal window is up and it is not f
    bool TakesInput(const Form& f) const; // visible, enabled, not blocked
    // A press or a close request reached `f`, which takes no input: the active window comes back
    // in front, with the keyboard.
    void BringBackActive(const Form& f);
    static bool Alive(const Form& f, uint64_t generation);

    Backend& backend_;
    DesktopWindows windows_{backend_}; // every backend call for windows
    std::vector<Form*> loaded_;
    std::vector<Form*> shown_; // visible windows, the one shown or clicked last at the back
    Form* active_ = nullptr;
    std::vector<Form*> modal_;
    Press press_;
    Move* move_ = nullptr;
    std::deque<InputEvent> deferred_; // keys that came during a move
    int pointerX_ = 0, pointerY_ = 0; // on the screen, from the last mouse event
    bool ended_ = false;
    int loops_ = 0;                    // loops running that catch the end of the program (CatchEnd)
    int handlers_ = 0;                 // handlers running (nested: a modal window's loop runs inside one)
    std::vector<Form*> front_;         // asked to come in front (BringToFront), the oldest request first
    std::vector<NativeWindow> frames_; // SyncWindows' own: the frames to present
};

} // namespace quonder
