// The in-memory desktop: windows, stacking, virtual clock, injected input and the script.
#include "toolkit/headless/headless_desktop.h"

#include "base/utf8.h"
#include "toolkit/keys.h"
#include "toolkit/paint.h"
#include "toolkit/typing.h"

#include <algorithm>

namespace quonder {

HeadlessDesktop::HeadlessDesktop(int width, int height) : width_(width), height_(height) {}

// ---- windows ----

HeadlessDesktop::Window& HeadlessDesktop::At(NativeWindow w) {
    // Only looks up and never inserts, so any call on an id that was never created, or was
    // destroyed, throws std::out_of_range instead of making an empty window.
    auto it = windows_.find(w);
    if (it == windows_.end()) throw std::out_of_range("headless desktop: no window " + std::to_string(w));
    return it->second;
}
const HeadlessDesktop::Window& HeadlessDesktop::At(NativeWindow w) const {
    // The const overload reuses the throwing lookup above.
    return const_cast<HeadlessDesktop*>(this)->At(w);
}

void HeadlessDesktop::ScreenSize(int& width, int& height) {
    width = width_;
    height = height_;
}

NativeWindow HeadlessDesktop::CreateWindow(int x, int y, int width, int height) {
    // Ids start at 1 and are never reused, so 0 can mean "no window" in keyboard_, grab_, owner,
    // TopWindow and WindowAt.
    const NativeWindow w = next_++;
    // A new window starts hidden, on top of the stack, and without the keyboard until ShowWindow.
    windows_[w].rect = Rect{x, y, width, height};
    stack_.push_back(w);
    return w;
}

void HeadlessDesktop::DestroyWindow(NativeWindow w) {
    // Checked first, so an unknown id throws before anything changes.
    At(w);
    windows_.erase(w);
    stack_.erase(std::remove(stack_.begin(), stack_.end(), w), stack_.end());
    // Cleared so that later key and mouse events never name the destroyed window; Mouse would
    // otherwise throw in At(grab_).
    if (keyboard_ == w) keyboard_ = 0;
    if (grab_ == w) grab_ = 0;
}

void HeadlessDesktop::MoveWindow(NativeWindow w, int x, int y) {
    At(w).rect.x = x;
    At(w).rect.y = y;
}

void HeadlessDesktop::ResizeWindow(NativeWindow w, int width, int height) {
    At(w).rect.w = width;
    At(w).rect.h = height;
    // The next WindowFrame call allocates at the new size. LastFrame keeps the old picture until
    // the next Present, and Screenshot clips it to the new rectangle.
    At(w).composed = Surface();
}

void HeadlessDesktop::Raise(NativeWindow w) {
    stack_.erase(std::remove(stack_.begin(), stack_.end(), w), stack_.end());
    stack_.push_back(w);
}

void HeadlessDesktop::ShowWindow(NativeWindow w) {
    At(w).visible = true;
    Raise(w);
    // The window shown last holds the keyboard.
    keyboard_ = w;
}

void HeadlessDesktop::HideWindow(NativeWindow w) {
    At(w).visible = false;
    At(w).composed = Surface(); // as on the screen, a hidden window holds no frame
    // The keyboard passes to no other window; key events then carry window 0.
    if (keyboard_ == w) keyboard_ = 0;
}

void HeadlessDesktop::SetIcon(NativeWindow w, const Surface& icon) {
    At(w).icon = icon;
}

Surface& HeadlessDesktop::WindowFrame(NativeWindow w, int width, int height) {
    Surface& s = At(w).composed;
    // A same-size call returns the previous composition to paint over; only a new size, or an
    // empty surface after a resize or hide, gets a fresh one.
    if (s.width != width || s.height != height) s = Surface(width, height);
    return s;
}

void HeadlessDesktop::Present(NativeWindow w) {
    Window& win = At(w);
    // A copy, so painting into WindowFrame's surface changes neither LastFrame nor Screenshot
    // until the next Present.
    win.frame = win.composed;
    ++win.presents;
}

void HeadlessDesktop::CaptureMouse(bool on) {
    captured_ = on;
    if (on && !grab_) grab_ = WindowAt(pointerX_, pointerY_);
    // With a button still down, the grab stays until Release lets go of the last button.
    if (!on && buttons_ == 0) grab_ = 0;
}

bool HeadlessDesktop::IsVisible(NativeWindow w) const {
    // Exists comes first, so an unknown id gives false instead of throwing.
    return Exists(w) && At(w).visible;
}
Rect HeadlessDesktop::WindowRect(NativeWindow w) const {
    return At(w).rect;
}
const Surface& HeadlessDesktop::LastFrame(NativeWindow w) const {
    return At(w).frame;
}
int HeadlessDesktop::PresentCount(NativeWindow w) const {
    return At(w).presents;
}

NativeWindow HeadlessDesktop::TopWindow() const {
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        if (At(*it).visible) return *it;
    return 0;
}

NativeWindow HeadlessDesktop::WindowAt(int x, int y) const {
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        if (At(*it).visible && At(*it).rect.contains(x, y)) return *it;
    return 0;
}

Surface HeadlessDesktop::Screenshot() const {
    Surface s(width_, height_, Rgb(0, 128, 128));
    for (NativeWindow w : stack_) {
        const Window& win = At(w);
        // Bottom first, so higher windows cover lower ones. Only presented frames are shown,
        // clipped to each window's rectangle and the screen.
        if (win.visible) Blit(s, win.rect.x, win.rect.y, win.frame, win.rect);
    }
    return s;
}

// ---- waiting, the clock and the script ----

bool HeadlessDesktop::PollEvent(InputEvent& event) {
    if (queue_.empty()) return false;
    event = queue_.front();
    queue_.pop_front();
    return true;
}

bool HeadlessDesktop::WaitEvent(InputEvent& event, uint64_t deadline) {
    for (;;) {
        if (!queue_.empty()) {
            event = queue_.front();
            queue_.pop_front();
            return true;
        }
        if (!script_.empty()) {
            // Trace: at now_ 1000, ThenWait(500) and deadline 1200 arm until 1500, move the clock
            // to 1200 and return false. A later call with deadline 2000 moves it to 1500, pops the
            // step and goes on to the next one.
            Step& s = script_.front();
            if (s.run) {
                // Popped before it runs, so a step that leads to a nested WaitEvent, such as a
                // modal loop, moves on to the next step instead of running again.
                std::function<void()> run = std::move(s.run);
                script_.pop_front();
                stalled_ = 0;
                run();
                continue;
            }
            // Armed when first reached, so the wait counts from the program's wait, not from the
            // ThenWait call.
            if (!s.armed) {
                s.armed = true;
                s.until = now_ + s.waitMs;
            }
            const uint64_t t = std::min(deadline, s.until);
            // The clock never goes back: a deadline already past leaves now_ as it is.
            if (t > now_) now_ = t;
            if (now_ >= s.until) script_.pop_front();
            if (deadline <= now_) return false;
            continue;
        }
        if (deadline == WaitForever)
            throw ScriptExhausted(
                "headless desktop: the program waits for input, no timer is running and the "
                "test's script has run out (a modal window or a drag left open?)");
        if (deadline > now_) {
            // Only jumps with no script count. With the default limit of 600000 and a 1000 ms
            // timer, the 601st jump throws. Queue and run steps reset the count.
            stalled_ += deadline - now_;
            now_ = deadline;
            if (stalled_ > stallLimit_)
                throw ScriptExhausted("headless desktop: " + std::to_string(stalled_) +
                                      " virtual ms passed with no input and no script left");
        }
        return false;
    }
}

void HeadlessDesktop::Then(std::function<void()> step) {
    script_.push_back(Step{std::move(step)});
}

void HeadlessDesktop::ThenWait(uint32_t ms) {
    script_.push_back(Step{nullptr, ms});
}

void HeadlessDesktop::Queue(InputEvent e) {
    // Injected input counts as activity against the stall limit.
    stalled_ = 0;
    queue_.push_back(e);
}

// ---- keyboard ----

InputEvent HeadlessDesktop::KeyEvent(EventType type, int16_t keyCode, int16_t shift, int32_t ch) const {
    InputEvent e;
    e.type = type;
    // Taken when the event is queued, not when it is delivered.
    e.window = keyboard_;
    e.keyCode = keyCode;
    e.shift = shift;
    e.charCode = ch;
    return e;
}

void HeadlessDesktop::KeyDown(int16_t keyCode, int16_t shift) {
    Queue(KeyEvent(EventType::KeyDown, keyCode, shift));
}
void HeadlessDesktop::KeyUp(int16_t keyCode, int16_t shift) {
    Queue(KeyEvent(EventType::KeyUp, keyCode, shift));
}

void HeadlessDesktop::Key(int16_t keyCode, int16_t shift) {
    // By the rule of typing.h, with the text of a US layout: letters, digits without Shift, Space.
    int32_t ch = ControlCharFor(keyCode);
    // Control characters come first; the layout rule applies only when ControlCharFor gives none.
    // VK_A gives 97 without Shift and 65 with it; Shift with a digit gives no Char.
    if (!ch && TypesText(shift)) {
        if (keyCode >= VK_A && keyCode <= VK_Z)
            ch = (shift & ShiftMask) ? keyCode : keyCode + 32;
        else if ((keyCode >= VK_0 && keyCode <= VK_0 + 9 && !(shift & ShiftMask)) || keyCode == VK_SPACE)
            ch = keyCode;
    }
    KeyDown(keyCode, shift);
    if (ch) Queue(KeyEvent(EventType::Char, keyCode, shift, ch));
    KeyUp(keyCode, shift);
}

void HeadlessDesktop::Type(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // NextCodePoint moves i forward; the loop has no other step.
        const auto cp = static_cast<int32_t>(NextCodePoint(text, i));
        int16_t vk = 0, shift = 0;
        // Any character that is not an ASCII letter, digit or space gets key code 0, but its Char
        // still carries the code point.
        if (cp >= 'a' && cp <= 'z')
            vk = static_cast<int16_t>(cp - 32);
        else if (cp >= 'A' && cp <= 'Z')
            vk = static_cast<int16_t>(cp), shift = ShiftMask;
        else if ((cp >= '0' && cp <= '9') || cp == ' ')
            vk = static_cast<int16_t>(cp);
        KeyDown(vk, shift);
        Queue(KeyEvent(EventType::Char, vk, shift, cp));
        KeyUp(vk, shift);
    }
}

// ---- mouse ----

void HeadlessDesktop::Mouse(EventType type, int16_t button) {
    const NativeWindow target = grab_ ? grab_ : WindowAt(pointerX_, pointerY_);
    // With no grab and no window under the pointer the event is dropped, though Press and Release
    // still update buttons_.
    if (!target) return;
    const Rect r = At(target).rect;
    InputEvent e;
    e.type = type;
    e.window = target;
    e.button = button;
    // Relative to the window: a pointer at (150, 120) over a window at (100, 100) gives (50, 20).
    // These can be negative or past the edge while grabbed.
    e.x = pointerX_ - r.x;
    e.y = pointerY_ - r.y;
    e.screenX = pointerX_;
    e.screenY = pointerY_;
    Queue(e);
}

void HeadlessDesktop::MoveTo(int screenX, int screenY) {
    pointerX_ = screenX;
    pointerY_ = screenY;
    // A move carries the mask of the buttons held.
    Mouse(EventType::MouseMove, buttons_);
}

void HeadlessDesktop::Press(int16_t button) {
    // Set before the event, so the press and the moves that follow go to this window even after
    // the pointer leaves it.
    if (!grab_) grab_ = WindowAt(pointerX_, pointerY_);
    buttons_ |= button;
    Mouse(EventType::MouseDown, button);
}

void HeadlessDesktop::Release(int16_t button) {
    buttons_ &= static_cast<int16_t>(~button);
    Mouse(EventType::MouseUp, button);
    // Dropped after queueing, so the MouseUp still reaches the grabbing window.
    if (buttons_ == 0 && !captured_) grab_ = 0;
}

void HeadlessDesktop::ClickAt(int screenX, int screenY, int16_t button) {
    MoveTo(screenX, screenY);
    Press(button);
    Release(button);
}

void HeadlessDesktop::RequestClose(NativeWindow w) {
    InputEvent e;
    e.type = EventType::CloseRequest;
    e.window = w;
    Queue(e);
}

void HeadlessDesktop::RequestEnd() {
    InputEvent e;
    e.type = EventType::EndRequest;
    Queue(e);
}

} // namespace quonder
