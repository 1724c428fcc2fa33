// The tests' pointer on controls: the middle of what a control shows, in screen pixels.
#include "tests/support/test_desktop.h"

#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/paint.h"

#include <stdexcept>

namespace quonder {

// The checks run in this order, so the error names the first thing that keeps the pointer off the
// control. The point is the window's corner plus the middle of the shown rectangle: a window at
// (100, 50) and a rectangle at (10, 20), 40 by 30, give (130, 85).
void TestDesktop::MoveOver(const Control& c) {
    const Form& f = c.ParentForm();
    if (!f.IsLoaded()) throw std::logic_error("test desktop: the control's window is not loaded");
    const Rect r = c.ShownRect();
    if (Empty(r)) throw std::logic_error("test desktop: the control does not show on its window");
    if (!IsVisible(f.hWnd())) throw std::logic_error("test desktop: the control's window is hidden");
    const Rect w = WindowRect(f.hWnd());
    MoveTo(w.x + r.x + r.w / 2, w.y + r.y + r.h / 2);
}

// The click lands on the point MoveOver picks, so it throws in the same cases.
void TestDesktop::Click(const Control& c, int16_t button) {
    MoveOver(c);
    Press(button);
    Release(button);
}

void TestDesktop::PressOn(const Control& c, int16_t button) {
    MoveOver(c);
    Press(button);
}

// Adds the window's corner to the window's own coordinates, then uses the desktop's click at a
// screen point.
void TestDesktop::ClickAt(const Form& f, int x, int y, int16_t button) {
    if (!f.IsLoaded()) throw std::logic_error("test desktop: the window is not loaded");
    const Rect r = WindowRect(f.hWnd());
    ClickAt(r.x + x, r.y + y, button);
}

// Records the requested place before passing it on, so each request is kept even when the window
// does not change place.
void TestDesktop::MoveWindow(NativeWindow w, int x, int y) {
    moves[w].emplace_back(x, y);
    HeadlessDesktop::MoveWindow(w, x, y);
}

} // namespace quonder
