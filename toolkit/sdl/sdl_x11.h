// The pointer's events as the X server reports them, with the pointer's screen coordinates at the
// moment of the event (SDL's own mouse events leave them out, and clamp the window coordinates).
// Kept apart from the rest of the backend: X11's headers define names (ShiftMask, Window, None...)
// that clash with ours.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

namespace quonder {

struct X11Pointer {
    enum Kind { Press, Release, Motion } kind = Motion;
    unsigned long window = 0; // the X window the event reached
    unsigned button = 0;      // X11's numbering: 1 left, 2 middle, 3 right, 4 to 7 the wheel
    bool shift = false, ctrl = false, alt = false;
    bool leftHeld = false, middleHeld = false, rightHeld = false;
    int x = 0, y = 0;         // within `window`
    int rootX = 0, rootY = 0; // on the screen
};

// The X Input extension's major opcode on the display of `window`; -1 when it has none, or when
// the window is not an X11 window.
int X11InputOpcode(SDL_Window* window);

// Makes the X server's error reports harmless: a request about a window that is gone meanwhile
// (SDL's own wake-up message to a window the game has just destroyed, say) is dropped, and any
// other error is printed to stderr, where Xlib's default would end the program. Process-wide.
void HandleX11Errors();

// The X window of an SDL window; 0 when it is not an X11 window.
unsigned long X11WindowOf(SDL_Window* window);

// Stops X11's reports of the pointer entering and leaving the window: SDL answers each by
// releasing any grab of the pointer, also the one that keeps a drag going.
void StopCrossingEvents(SDL_Window* window);

// Sends all the pointer's events to `window` until UngrabPointer (or, without it, until the
// buttons are released); returns false when X11 refuses.
bool GrabPointer(SDL_Window* window);
void UngrabPointer(SDL_Window* window);

// The pointer event an SDL_SYSWMEVENT carries from X11, if it carries one: a core press,
// release or move, or an X Input 2 move (read while SDL still holds its data: only from an event
// filter). `xiOpcode` is X11InputOpcode's answer.
bool ReadX11Pointer(const SDL_Event& e, int xiOpcode, X11Pointer& out);

// The X window and request number of an Expose event that an SDL_SYSWMEVENT carries, if it
// carries one. X11 numbers its events with the last request it had handled when it sent them.
bool ReadX11Expose(const SDL_Event& e, unsigned long& window, unsigned long& serial);

// The X window that a DestroyNotify event an SDL_SYSWMEVENT carries reports destroyed, if it
// carries one.
bool ReadX11Destroyed(const SDL_Event& e, unsigned long& window);

// SDL shows and hides a window by waiting for the X server's report that it is mapped or
// unmapped, which never comes for a window that another program destroyed, nor on a connection
// that is lost: such a report (`mapped` or not) is put at the head of the event queue, where the
// wait finds it.
void ReportX11Mapping(SDL_Window* window, unsigned long x11Window, bool mapped);

// Told when the connection to the X server is lost (the server ended, or another client killed
// the connection), once, from inside the Xlib call that found out; from then on Xlib sends and
// reads nothing on that display, and its calls return at once.
class X11ConnectionWatcher {
  public:
    virtual void ConnectionLost() = 0;

  protected:
    ~X11ConnectionWatcher() = default;
};

// Tells `watcher` of the loss of the display of `window`, in place of Xlib's own handling (a line
// on stderr and exit status 1). Nothing when `window` is not an X11 window.
void WatchX11Connection(SDL_Window* window, X11ConnectionWatcher& watcher);

// Whether the window and all its ancestors are mapped (a window manager may map its frame later
// than the window itself): the keyboard focus can be given only to such a window. True for a
// window that is not an X11 window.
bool X11Viewable(SDL_Window* window);

// Makes `window` a modal dialog of `owner` for the window manager (WM_TRANSIENT_FOR,
// _NET_WM_WINDOW_TYPE_DIALOG, _NET_WM_STATE_MODAL), or an ordinary window again when `owner` is
// null. Meant for a window that is not mapped: a window manager reads these when it maps one.
void SetX11Owner(SDL_Window* window, SDL_Window* owner);

// Waits until the X server of `window` has sent an event, `fd` is readable (-1: none) or
// `timeoutMs` have passed (-1: no limit). False, without waiting, when `window` is not an X11
// window. Call it with SDL's queue empty.
bool WaitForX11(SDL_Window* window, int fd, int timeoutMs);

// The number the next request to the X server of `window` gets; 0 when it is not an X11 window.
unsigned long X11NextRequest(SDL_Window* window);

// A window's frame in memory that the X server reads itself (MIT-SHM): width by height pixels,
// 0x00RRGGBB, rows of exactly `width` pixels. Its memory goes back to the system when it is
// destroyed, which a window's SDL surface (kept until the window is destroyed or resized) does not
// allow.
class X11SharedFrame {
  public:
    // Null when it cannot be made: not an X11 window, a visual other than 24-bit 0xRRGGBB, a
    // server that shares no memory with the game (a remote display), or no memory to share.
    static std::unique_ptr<X11SharedFrame> Make(SDL_Window* window, int width, int height);
    ~X11SharedFrame();
    X11SharedFrame(const X11SharedFrame&) = delete;
    X11SharedFrame& operator=(const X11SharedFrame&) = delete;

    uint32_t* Pixels();
    // Puts the whole frame on the window and returns once the server has read it (the frame
    // can then be written again).
    void Put();

  private:
    struct Parts;
    X11SharedFrame();
    std::unique_ptr<Parts> parts_;
};

// A number written into (and read back from) an X11 SDL_SYSWMEVENT, to pair it with what was read
// of it in the filter.
void SetX11Tag(SDL_Event& e, uint64_t tag);
uint64_t X11Tag(const SDL_Event& e);

} // namespace quonder
