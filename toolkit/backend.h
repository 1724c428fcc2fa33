// What the toolkit needs of a windowing system: native windows to put pixels in, input events,
// a clock and a way to block. Two backends fill it in: sdl/ (real windows) and headless/ (tests).
// Nothing above this interface knows which one runs.
#pragma once

#include "toolkit/surface.h"

#include <cstdint>
#include <limits>

namespace quonder {

// A native window's handle; 0 is no window.
using NativeWindow = uint32_t;

enum class EventType {
    KeyDown,      // keyCode, shift
    KeyUp,        // keyCode, shift
    Char,         // charCode: the character a key press typed (after its KeyDown)
    MouseDown,    // button, shift, x, y, screenX, screenY
    MouseUp,      // button, shift, x, y, screenX, screenY
    MouseMove,    // button (those held), shift, x, y, screenX, screenY
    CloseRequest, // the desktop asks to close `window`
    EndRequest,   // the system asks the program to end (SIGTERM, SIGINT, SIGHUP), one of its
                  // windows was destroyed by another program, or the display went away
};

// Shift state bits and mouse buttons, as the windows' handlers receive them.
constexpr int16_t ShiftMask = 1, CtrlMask = 2, AltMask = 4;
constexpr int16_t LeftButton = 1, RightButton = 2, MiddleButton = 4;

struct InputEvent {
    EventType type = EventType::MouseMove;
    NativeWindow window = 0;      // the window the event reached
    int16_t keyCode = 0;          // Windows virtual-key code (VK_LEFT 37, 'A' 65, VK_F1 112, ...)
    int16_t shift = 0;            // ShiftMask | CtrlMask | AltMask
    int32_t charCode = 0;         // Unicode code point; Enter 13, Backspace 8, Escape 27, Tab 9
    int16_t button = 0;           // LeftButton, RightButton, MiddleButton
    int x = 0, y = 0;             // pointer within `window`, pixels
    int screenX = 0, screenY = 0; // pointer on the screen, pixels
};

// The colour that stands for "no pixel" in a window icon.
constexpr Color IconTransparent = Rgb(255, 0, 255);

constexpr uint64_t WaitForever = std::numeric_limits<uint64_t>::max();

// The toolkit gathers most of what one handler does to its windows and passes it on when the
// handler is done (DesktopWindows makes every call for windows): sizes and places first, then
// windows shown or brought to the front, then the frames of the windows shown that changed or were
// just shown, then windows hidden, then those of unloaded windows destroyed; so a window is shown already in its
// place, and no frame is presented to a window out of sight. A window's icon and owner reach the
// backend at once, as does the destruction of a window whose object goes while it is loaded.
class Backend {
  public:
    virtual ~Backend() = default;

    // The size of the screen, to centre a window on it.
    virtual void ScreenSize(int& width, int& height) = 0;

    // Makes a hidden, borderless native window with the given outer rectangle.
    virtual NativeWindow CreateWindow(int x, int y, int width, int height) = 0;
    // Destroys it; its handle is never reused for another window.
    virtual void DestroyWindow(NativeWindow w) = 0;
    // Moves its top-left corner to (x, y) on the screen.
    virtual void MoveWindow(NativeWindow w, int x, int y) = 0;
    // Gives it a new outer size. The surface WindowFrame handed out for it is gone. The window
    // keeps the size it was made or last resized with: the desktop is told that it cannot be
    // resized, and a size changed from outside is put back.
    virtual void ResizeWindow(NativeWindow w, int width, int height) = 0;
    // Makes `w` a dialog that blocks `owner` (0: none, an ordinary window again): the desktop
    // keeps it above `owner`. Called while `w` is hidden; takes effect when it is shown.
    virtual void SetOwner(NativeWindow w, NativeWindow owner) = 0;
    // Makes it visible, puts it in front of every other window and gives it the keyboard. What it
    // shows until the next Present is up to the backend: the toolkit presents a window right
    // after showing it.
    virtual void ShowWindow(NativeWindow w) = 0;
    // Takes it out of sight. The surface WindowFrame handed out for it is gone too (a hidden
    // window holds no frame): the toolkit composes the window anew before it shows it again.
    virtual void HideWindow(NativeWindow w) = 0;
    // The picture the desktop shows for the window (taskbar, switcher); pixels of the colour
    // IconTransparent are see-through.
    virtual void SetIcon(NativeWindow w, const Surface& icon) = 0;
    // The surface the window's frames are composed in, `width` by `height` pixels (the window's
    // size): the backend keeps it, and it may be the very memory the screen is shown from. It
    // stays valid, keeping what was written in it, until the window is resized, hidden or
    // destroyed or WindowFrame is asked for another size. Its pixels are unspecified when it is new: the
    // caller writes every one of them before presenting it.
    virtual Surface& WindowFrame(NativeWindow w, int width, int height) = 0;
    // Puts the window's frame (WindowFrame's surface, as written) on the screen, once; the
    // toolkit presents only windows that are shown. When the desktop later loses the window's
    // pixels (another window uncovers it), the backend shows the last frame again by itself.
    virtual void Present(NativeWindow w) = 0;

    // While on, mouse events keep coming with the pointer outside every window (for drags).
    virtual void CaptureMouse(bool on) = 0;

    // Milliseconds on a monotonic clock.
    virtual uint64_t Now() = 0;
    // Returns an input event that is already queued, without waiting; false when there is none.
    virtual bool PollEvent(InputEvent& event) = 0;
    // Waits for the next input event, until Now() reaches `deadline`. Returns false when the
    // deadline passed first. An event already queued is returned even when the deadline has
    // passed (the toolkit handles queued input before late timer ticks). Never busy-waits.
    virtual bool WaitEvent(InputEvent& event, uint64_t deadline) = 0;
    // Blocks for `ms` milliseconds. Input that arrives meanwhile stays queued, in order, for
    // the WaitEvent calls that follow.
    virtual void Sleep(uint32_t ms) = 0;
};

} // namespace quonder
