// The headless backend: an in-memory desktop for tests. Windows with positions, visibility and
// stacking; a virtual clock that waits and sleeps advance at once; input that the test injects
// (keys, typing, pointer moves, presses, clicks at screen points); a script of steps that runs
// whenever the program would wait; and a screenshot of the whole desktop.
#pragma once

#include "toolkit/backend.h"
#include "toolkit/text.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quonder {

// The program waited for input that the test never gave.
struct ScriptExhausted : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class HeadlessDesktop : public Backend {
  public:
    explicit HeadlessDesktop(int width = 1024, int height = 768);

    // ---- Backend ----
    void ScreenSize(int& width, int& height) override;
    NativeWindow CreateWindow(int x, int y, int width, int height) override;
    void DestroyWindow(NativeWindow w) override;
    void MoveWindow(NativeWindow w, int x, int y) override;
    void ResizeWindow(NativeWindow w, int width, int height) override;
    void SetOwner(NativeWindow w, NativeWindow owner) override { At(w).owner = owner; }
    void ShowWindow(NativeWindow w) override;
    void HideWindow(NativeWindow w) override;
    void SetIcon(NativeWindow w, const Surface& icon) override;
    // The frame is the desktop's own, zeroed when new; Present copies it to what the desktop shows.
    Surface& WindowFrame(NativeWindow w, int width, int height) override;
    void Present(NativeWindow w) override;
    void CaptureMouse(bool on) override;
    uint64_t Now() override { return now_; }
    // Returns queued input; never runs a script step.
    bool PollEvent(InputEvent& event) override;
    // Returns queued input first (even when the deadline has passed). With nothing queued it
    // runs the next script step; with no script left it lets the clock jump to the deadline,
    // or throws ScriptExhausted when there is none (the program would wait for ever).
    bool WaitEvent(InputEvent& event, uint64_t deadline) override;
    void Sleep(uint32_t ms) override { now_ += ms; }

    // ---- the test's keyboard (keys go to the window that has the keyboard) ----
    void KeyDown(int16_t keyCode, int16_t shift = 0);
    void KeyUp(int16_t keyCode, int16_t shift = 0);
    // KeyDown, the character the key types by the rule of toolkit/typing.h on a US layout (if any:
    // letters, digits, Space, Enter, Backspace, Escape, Tab), KeyUp.
    void Key(int16_t keyCode, int16_t shift = 0);
    // Every character of a UTF-8 text as KeyDown, Char, KeyUp.
    void Type(std::string_view text);

    // ---- the test's mouse (events go to the window under the pointer, or to the window that
    // holds the mouse while a button is down or it is captured) ----
    void MoveTo(int screenX, int screenY);
    void Press(int16_t button = LeftButton);
    void Release(int16_t button = LeftButton);
    void ClickAt(int screenX, int screenY, int16_t button = LeftButton);
    // The desktop asks to close a window.
    void RequestClose(NativeWindow w);
    // The system asks the program to end (as a signal would).
    void RequestEnd();
    int PointerX() const { return pointerX_; }
    int PointerY() const { return pointerY_; }

    // ---- script: steps run in order, each when the program would otherwise wait ----
    void Then(std::function<void()> step);
    // A step that lets `ms` of virtual time pass (timers tick) before the next step.
    void ThenWait(uint32_t ms);
    bool ScriptDone() const { return script_.empty(); }
    // Waiting more than this with no input and no script left is taken for a hang and throws
    // ScriptExhausted (default ten virtual minutes).
    void SetStallLimit(uint64_t ms) { stallLimit_ = ms; }

    // ---- what the desktop shows ----
    Surface Screenshot() const;
    bool Exists(NativeWindow w) const { return windows_.count(w) != 0; }
    bool IsVisible(NativeWindow w) const;
    Rect WindowRect(NativeWindow w) const;
    // The last frame presented for the window, and how many frames were.
    const Surface& LastFrame(NativeWindow w) const;
    // The window's frame as last composed (WindowFrame's surface), presented or not: empty before
    // the first composition, after a resize and while the window is hidden.
    const Surface& ComposedFrame(NativeWindow w) const { return At(w).composed; }
    int PresentCount(NativeWindow w) const;
    // Windows from the bottom of the stack to the top (visible or not), and the topmost visible.
    std::vector<NativeWindow> Stacking() const { return stack_; }
    NativeWindow TopWindow() const;
    NativeWindow KeyboardWindow() const { return keyboard_; }
    // The window that `w` is a dialog of (SetOwner), 0 for none.
    NativeWindow Owner(NativeWindow w) const { return At(w).owner; }
    bool Captured() const { return captured_; }
    int WindowCount() const { return static_cast<int>(windows_.size()); }

  private:
    struct Window {
        Rect rect;
        bool visible = false;
        Surface composed; // WindowFrame's
        Surface frame;    // as last presented
        Surface icon;
        int presents = 0;
        NativeWindow owner = 0;
    };
    struct Step {
        std::function<void()> run;
        uint32_t waitMs = 0;
        bool armed = false;
        uint64_t until = 0;
    };

    Window& At(NativeWindow w);
    const Window& At(NativeWindow w) const;
    void Raise(NativeWindow w);
    NativeWindow WindowAt(int x, int y) const;
    void Queue(InputEvent e);
    void Mouse(EventType type, int16_t button);
    InputEvent KeyEvent(EventType type, int16_t keyCode, int16_t shift, int32_t ch = 0) const;

    int width_, height_;
    uint64_t now_ = 0;
    NativeWindow next_ = 1;
    std::map<NativeWindow, Window> windows_;
    std::vector<NativeWindow> stack_; // bottom first
    NativeWindow keyboard_ = 0;
    std::deque<InputEvent> queue_;
    std::deque<Step> script_;
    int pointerX_ = 0, pointerY_ = 0;
    int16_t buttons_ = 0;
    NativeWindow grab_ = 0; // the window that holds the mouse while a button is down or captured
    bool captured_ = false;
    uint64_t stalled_ = 0;
    uint64_t stallLimit_ = 10 * 60 * 1000;
};

} // namespace quonder
