// The real windows: the toolkit's Backend on SDL2, one borderless SDL window per native window,
// under the X11 video driver unless the user chose another with SDL_VIDEODRIVER.
#pragma once

#include "toolkit/backend.h"
#include "toolkit/sdl/end_signals.h"
#include "toolkit/sdl/sdl_x11.h"

#include <SDL.h>

#include <deque>
#include <map>
#include <memory>
#include <utility>

namespace quonder {

// Implements Backend with SDL2's video subsystem (and only it: opening the joystick or sensor
// subsystems would make SDL poll).
//
// - A native window's handle is its SDL window id (never reused within a run). Calls with a
//   handle that names no window (destroyed, or never made) do nothing.
// - A frame comes one of two ways. Under X11 with shared memory (MIT-SHM, a local display) on a
//   24-bit 0xRRGGBB visual, WindowFrame hands out memory shared with the X server
//   (X11SharedFrame): frames are composed right where the server puts them from, no other copy is
//   kept. Otherwise (a remote display, a server without MIT-SHM, another video driver) the frame
//   has pixels of its own, and Present converts them into the window's SDL surface, whatever its
//   format, cut or padded with black when the sizes differ. Either way HideWindow gives the
//   frame's memory back (SDL keeps its surface until the window is resized or destroyed). The
//   end-to-end tests run the game both ways (an Xvfb with and without MIT-SHM).
// - Present puts the frame on the screen once; on a hidden window it puts nothing (the frame
//   shows when the window is shown, at the Expose that follows). Expose events show the last
//   frame again, except under X11 those that a put after them covers already (as the one that
//   the mapping of a window causes when it is presented right after).
// - SetIcon: the icon's pixels of magenta (255, 0, 255) are transparent.
// - Keys without a virtual-key code (volume keys and the like) raise no KeyDown or KeyUp.
// - Mouse events under X11 are read from the X server's events: their screen coordinates are
//   the pointer's at the moment of the event, also while the window moves under it in a drag.
//   CaptureMouse grabs the pointer for the window of the last MouseDown. Under other video
//   drivers: SDL's mouse events and capture, the screen coordinates computed as the window's
//   position plus the event's window coordinates.
// - A window keeps the size it was made or resized with: SDL tells the window manager that it
//   cannot be resized (its size hints), and a size changed from outside is put back.
// - SetOwner: under X11, WM_TRANSIENT_FOR, _NET_WM_WINDOW_TYPE_DIALOG and _NET_WM_STATE_MODAL.
// - ShowWindow gives the window the keyboard once it is viewable: at once without a window
//   manager, else at its first Expose (a window manager maps its frame after the window, and the
//   X server refuses the focus to a window that is not viewable).
// - EndRequest comes for SIGTERM, SIGINT and SIGHUP (EndSignals: caught while the backend
//   exists), when another program destroys one of the windows (under X11), and when the
//   connection to the X server is lost (the server ended, or another client killed the
//   connection): then DisplayLost() holds, nothing more is sent to the display, every window call
//   does nothing (CreateWindow hands out handles of no window), PollEvent and WaitEvent return
//   EndRequest at every call, and the backend's end leaves SDL as it is. Under X11 the wait for
//   events is a poll of the X server's connection and the signals' pipe together, so a signal
//   ends it at once; under other video drivers a signal is seen at the next event.
// - Only one SdlBackend may exist at a time: SDL itself is one per process.
class SdlBackend final : public Backend, private X11ConnectionWatcher {
  public:
    // Initialises SDL's video subsystem. Throws std::runtime_error with SDL's message when that
    // fails (no display to open, for one).
    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void ScreenSize(int& width, int& height) override;
    NativeWindow CreateWindow(int x, int y, int width, int height) override;
    void DestroyWindow(NativeWindow w) override;
    void MoveWindow(NativeWindow w, int x, int y) override;
    void ResizeWindow(NativeWindow w, int width, int height) override;
    void SetOwner(NativeWindow w, NativeWindow owner) override;
    void ShowWindow(NativeWindow w) override;
    void HideWindow(NativeWindow w) override;
    void SetIcon(NativeWindow w, const Surface& icon) override;
    Surface& WindowFrame(NativeWindow w, int width, int height) override;
    void Present(NativeWindow w) override;
    void CaptureMouse(bool on) override;
    uint64_t Now() override;
    bool PollEvent(InputEvent& event) override;
    bool WaitEvent(InputEvent& event, uint64_t deadline) override;
    void Sleep(uint32_t ms) override;

    // Whether the connection to the X server was lost.
    bool DisplayLost() const { return lost_; }

  private:
    struct WindowDeleter {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };
    struct Window {
        std::unique_ptr<SDL_Window, WindowDeleter> sdl;
        unsigned long x11 = 0;                  // its X window, under X11
        Surface frame;                          // WindowFrame's: on `shared`, or of its own
        std::unique_ptr<X11SharedFrame> shared; // under X11: the frame's memory, let go when hidden
        bool presented = false; // its frame (shared, or converted into its SDL surface) can be put again
        // Under X11: the request number of the last put, and whether an Expose came that no put
        // followed.
        unsigned long putSerial = 0;
        bool exposed = false;
        int width = 1, height = 1; // the size it keeps
        bool gone = false;         // destroyed by another program: nothing is put on it
    };

    // The window a handle names; none once the display is lost.
    Window* Find(NativeWindow w);
    void ConnectionLost() override;
    // Turns one SDL event into the toolkit's input events (none, one or more) at the end of
    // `pending_`, and deals with the window events itself.
    void Translate(const SDL_Event& e);
    void Reshow(Window& window);
    void KeepSize(NativeWindow handle, int width, int height);
    bool Convert(Window& window);
    void Put(Window& window);

    EndSignals signals_;
    bool endRequested_ = false;            // a window was destroyed from outside, not yet reported
    bool lost_ = false;                    // the X server's connection is lost
    NativeWindow noWindows_ = 0x80000000u; // the last handle made up once the display is lost
    NativeWindow focusOnExpose_ = 0;       // shown, to have the keyboard once it is viewable
    std::map<NativeWindow, Window> windows_;
    Surface noWindow_;               // WindowFrame's answer for a handle that names no window
    std::deque<InputEvent> pending_; // translated, not yet returned by WaitEvent
    uint16_t modifiers_ = 0;         // SDL's modifier state as of the last key event translated
    // Under X11 the pointer's events come from X11's own (see the constructor): the event filter
    // reads each as SDL queues it, tags it, and keeps its reading here until it is dequeued.
    static int SDLCALL FilterX11(void* self, SDL_Event* e);
    bool x11Pointer_ = false;
    bool sharedFrames_ = false; // under X11 until one X11SharedFrame could not be made
    int xiOpcode_ = -1;
    uint64_t lastTag_ = 0;
    std::deque<std::pair<uint64_t, InputEvent>> fromX11_;
    NativeWindow pressed_ = 0;  // the window of the last MouseDown returned
    NativeWindow captured_ = 0; // the window that holds the pointer's grab (CaptureMouse)
};

} // namespace quonder
