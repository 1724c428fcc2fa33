// The toolkit's Backend on SDL2: windows, presenting frames, translating SDL's events, waiting.
#include "toolkit/sdl/sdl_backend.h"

#include "toolkit/sdl/compose_cache.h"
#include "toolkit/sdl/sdl_input.h"
#include "toolkit/sdl/sdl_x11.h"
#include "toolkit/typing.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace quonder {

namespace {

// With no session bus to reach (no DBUS_SESSION_BUS_ADDRESS, no $XDG_RUNTIME_DIR/bus), SDL's
// look for an input method over D-Bus would make libdbus start `dbus-launch` for the display: a
// few milliseconds of start-up to learn there is none. An address that names no transport ends
// that search at once. A session bus that exists is left alone, input methods on it work.
void SkipAbsentSessionBus() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::path(runtime) / "bus", error)) return;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

} // namespace

SdlBackend::SdlBackend() {
    if (SDL_WasInit(SDL_INIT_VIDEO))
        throw std::logic_error("SDL's video subsystem is already in use: one SdlBackend at a time");
    // A native Wayland window cannot be placed by the program; through XWayland it can. A video
    // driver named in SDL_VIDEODRIVER still wins over this hint.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // Put frames on the screen through X11's own images, not through an OpenGL context per window.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Behave like any desktop program: Ctrl+C ends it, the screen saver may start, compositing
    // stays on.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // SDL would capture the mouse at every press for the window that has the keyboard, not the
    // pressed one (they differ under X11 without a window manager), and redirect the pointer's
    // events there.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    SkipAbsentSessionBus();
    UseComposeCache();
    // Set before SDL opens its displays, so that SDL keeps it as the handler it falls back on and
    // puts back when it closes them, and an error that arrives only then cannot end the game.
    HandleX11Errors();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::string message = std::string("cannot open a display: ") + SDL_GetError();
        SDL_Quit();
        throw std::runtime_error(message);
    }
    SDL_StartTextInput();
    // Under X11 the pointer's events are read from the X server's own: their screen coordinates
    // are exact also while a dragged window moves under the pointer, and SDL would clamp their
    // window coordinates to the window, and report the pointer's crossings as moves.
    const char* driver = SDL_GetCurrentVideoDriver();
    x11Pointer_ = driver && std::string(driver) == "x11";
    sharedFrames_ = x11Pointer_;
    if (x11Pointer_) {
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL})
            SDL_EventState(type, SDL_IGNORE);
        SDL_SetEventFilter(&SdlBackend::FilterX11, this);
    }
    modifiers_ = static_cast<uint16_t>(SDL_GetModState());
}

SdlBackend::~SdlBackend() {
    SDL_SetEventFilter(nullptr, nullptr);
    while (!windows_.empty() && !lost_)
        DestroyWindow(windows_.begin()->first);
    if (lost_) {
        // SDL would hide and destroy its windows on the dead connection and wait for ever for
        // the server's reports: it keeps them, and the program ends.
        for (auto& [handle, window] : windows_)
            static_cast<void>(window.sdl.release());
        windows_.clear();
        return;
    }
    SDL_Quit();
}

SdlBackend::Window* SdlBackend::Find(NativeWindow w) {
    if (lost_) return nullptr;
    auto it = windows_.find(w);
    return it == windows_.end() ? nullptr : &it->second;
}

// From inside the Xlib call that found the connection lost. A wait of SDL's for a window to be
// mapped or unmapped, which may be the call, ends on the reports put in the queue here.
void SdlBackend::ConnectionLost() {
    lost_ = true;
    for (auto& [handle, window] : windows_) {
        ReportX11Mapping(window.sdl.get(), window.x11, true);
        ReportX11Mapping(window.sdl.get(), window.x11, false);
    }
}

void SdlBackend::ScreenSize(int& width, int& height) {
    SDL_Rect bounds{0, 0, 0, 0};
    SDL_GetDisplayBounds(0, &bounds);
    width = bounds.w;
    height = bounds.h;
}

NativeWindow SdlBackend::CreateWindow(int x, int y, int width, int height) {
    if (lost_) return ++noWindows_;
    SDL_Window* sdl = SDL_CreateWindow("Quonder", x, y, std::max(width, 1), std::max(height, 1),
                                       SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (!sdl) throw std::runtime_error(std::string("cannot create a window: ") + SDL_GetError());
    const NativeWindow handle = SDL_GetWindowID(sdl);
    Window& window = windows_[handle];
    window.sdl.reset(sdl);
    window.x11 = X11WindowOf(sdl);
    window.width = std::max(width, 1);
    window.height = std::max(height, 1);
    if (x11Pointer_) {
        if (xiOpcode_ < 0) xiOpcode_ = X11InputOpcode(sdl);
        StopCrossingEvents(sdl);
        WatchX11Connection(sdl, *this); // one display: setting it again changes nothing
    }
    return handle;
}

void SdlBackend::DestroyWindow(NativeWindow w) {
    Window* window = Find(w);
    if (!window) return;
    if (window->gone) ReportX11Mapping(window->sdl.get(), window->x11, false);
    if (focusOnExpose_ == w) focusOnExpose_ = 0;
    // SDL hides a shown window before it destroys it, waiting for the server's report: the window
    // stays known meanwhile, so that a connection lost during the wait can end it.
    window->shared.reset();
    SDL_DestroyWindow(window->sdl.get());
    static_cast<void>(window->sdl.release());
    windows_.erase(w);
}

void SdlBackend::MoveWindow(NativeWindow w, int x, int y) {
    Window* window = Find(w);
    if (!window) return;
    SDL_SetWindowPosition(window->sdl.get(), x, y);
}

void SdlBackend::ResizeWindow(NativeWindow w, int width, int height) {
    Window* window = Find(w);
    if (!window) return;
    window->width = std::max(width, 1);
    window->height = std::max(height, 1);
    SDL_SetWindowSize(window->sdl.get(), window->width, window->height);
    window->presented = false;
    window->frame = Surface();
    window->shared.reset();
}

void SdlBackend::SetOwner(NativeWindow w, NativeWindow owner) {
    Window* window = Find(w);
    if (!window) return;
    Window* over = Find(owner);
    SetX11Owner(window->sdl.get(), over ? over->sdl.get() : nullptr);
}

// A size changed from outside (another program, a window manager) is put back, and the last frame
// put on the screen again (converted anew into the SDL surface, which SDL makes for the new size).
void SdlBackend::KeepSize(NativeWindow handle, int width, int height) {
    Window* window = Find(handle);
    if (!window || window->gone || (width == window->width && height == window->height)) return;
    SDL_SetWindowSize(window->sdl.get(), window->width, window->height);
    if (window->presented) Present(handle);
}

void SdlBackend::ShowWindow(NativeWindow w) {
    Window* window = Find(w);
    if (!window || window->gone) return; // SDL would wait for ever for a gone window's mapping
    SDL_Window* sdl = window->sdl.get();
    SDL_ShowWindow(sdl);
    if (lost_) return;
    SDL_RaiseWindow(sdl);
    // Without a window manager the window mapped last keeps the keyboard, raised or not. Under
    // one, the window is viewable only once the window manager has mapped its frame.
    focusOnExpose_ = 0;
    if (X11Viewable(sdl))
        SDL_SetWindowInputFocus(sdl);
    else
        focusOnExpose_ = w;
}

void SdlBackend::HideWindow(NativeWindow w) {
    Window* window = Find(w);
    if (!window) return;
    SDL_HideWindow(window->sdl.get());
    if (focusOnExpose_ == w) focusOnExpose_ = 0;
    // Its frame's memory goes back (the SDL surface a frame of its own was converted into stays
    // SDL's until the window is resized or destroyed).
    window->frame = Surface();
    window->shared.reset();
    window->presented = false;
}

void SdlBackend::SetIcon(NativeWindow w, const Surface& icon) {
    Window* window = Find(w);
    if (!window || !WellFormed(icon) || icon.empty()) return;
    std::vector<uint32_t> argb(icon.pixels.size());
    std::transform(icon.pixels.begin(), icon.pixels.end(), argb.begin(),
                   [](Color c) { return c == IconTransparent ? 0u : 0xFF000000u | c; });
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(window->sdl.get(), surface); // copies the pixels
    SDL_FreeSurface(surface);
}

Surface& SdlBackend::WindowFrame(NativeWindow w, int width, int height) {
    Window* window = Find(w);
    if (!window) {
        if (noWindow_.width != width || noWindow_.height != height)
            noWindow_ = Surface::ForOverwrite(width, height);
        return noWindow_;
    }
    Surface& frame = window->frame;
    if (!frame.empty() && frame.width == width && frame.height == height) return frame;
    frame = Surface();
    window->shared.reset();
    // Under X11, memory shared with the server, which the window gives back when it is hidden;
    // when it cannot be had (then it is never asked for again), pixels of the frame's own, which
    // Present converts into the window's SDL surface.
    if (sharedFrames_ && width > 0 && height > 0) {
        window->shared = X11SharedFrame::Make(window->sdl.get(), width, height);
        sharedFrames_ = window->shared != nullptr;
        if (window->shared) return frame = Surface::Borrow(window->shared->Pixels(), width, height);
    }
    return frame = Surface::ForOverwrite(std::max(width, 0), std::max(height, 0));
}

void SdlBackend::Present(NativeWindow w) {
    Window* window = Find(w);
    if (!window) return;
    if (!window->shared && !Convert(*window)) return;
    // A hidden window has nothing to put pixels on: the shared memory, or the SDL surface, keeps
    // the frame for the Expose that comes when it is shown.
    if (SDL_GetWindowFlags(window->sdl.get()) & SDL_WINDOW_SHOWN)
        Put(*window);
    else
        window->presented = true;
}

// Converts the window's frame of its own into its SDL surface (made by SDL at the window's size
// in the display's format), cut or padded with black; false when there is no surface.
bool SdlBackend::Convert(Window& window) {
    const Surface& frame = window.frame;
    SDL_Surface* target = SDL_GetWindowSurface(window.sdl.get());
    if (!target) return false;
    const int width = std::min(frame.width, target->w);
    const int height = std::min(frame.height, target->h);
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    if (width > 0 && height > 0)
        SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, frame.pixels.data(), frame.width * 4,
                          target->format->format, target->pixels, target->pitch);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    const Uint32 black = SDL_MapRGB(target->format, 0, 0, 0);
    const SDL_Rect right{width, 0, target->w - width, target->h};
    const SDL_Rect below{0, height, width, target->h - height};
    if (right.w > 0) SDL_FillRect(target, &right, black);
    if (below.h > 0) SDL_FillRect(target, &below, black);
    return true;
}

// Puts the window's frame on the screen: its shared memory, or its SDL surface (SDL refuses when
// the surface is invalid: then it is not put again until the next Present).
void SdlBackend::Put(Window& window) {
    if (window.gone) return;
    window.putSerial = X11NextRequest(window.sdl.get());
    window.exposed = false;
    if (window.shared) {
        window.shared->Put();
        window.presented = true;
    } else {
        window.presented = SDL_UpdateWindowSurface(window.sdl.get()) == 0;
    }
}

void SdlBackend::Reshow(Window& window) {
    // Fails harmlessly when the window's size changed since (its surface is then invalid).
    if (window.presented) Put(window);
}

void SdlBackend::CaptureMouse(bool on) {
    if (!x11Pointer_) {
        SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
        return;
    }
    // SDL's capture would grab the pointer for the window that has the keyboard, which without a
    // window manager need not be the pressed one: grab it for the pressed window.
    Window* window = Find(on ? pressed_ : captured_);
    captured_ = 0;
    if (!window) return;
    if (!on)
        UngrabPointer(window->sdl.get());
    else if (GrabPointer(window->sdl.get()))
        captured_ = pressed_;
}

uint64_t SdlBackend::Now() {
    return SDL_GetTicks64();
}

bool SdlBackend::PollEvent(InputEvent& event) {
    SDL_Event e;
    while (pending_.empty() && !endRequested_ && !lost_ && SDL_PollEvent(&e))
        Translate(e);
    // The end comes before any input that waits.
    if (signals_.Take() || endRequested_ || lost_) {
        endRequested_ = false;
        event = InputEvent{};
        event.type = EventType::EndRequest;
        return true;
    }
    if (pending_.empty()) return false;
    event = pending_.front();
    pending_.pop_front();
    if (event.type == EventType::MouseDown) pressed_ = event.window;
    return true;
}

bool SdlBackend::WaitEvent(InputEvent& event, uint64_t deadline) {
    for (;;) {
        // Input already waiting comes before the deadline's business.
        if (PollEvent(event)) return true;
        const uint64_t now = Now();
        if (now >= deadline) return false;
        const int timeout =
            deadline == WaitForever ? -1 : static_cast<int>(std::min<uint64_t>(deadline - now, INT_MAX));
        // Under X11 the wait covers the signals' pipe too: SDL's own wait would sleep through a
        // signal. The events that end it are read by the PollEvent above.
        SDL_Window* any = windows_.empty() || lost_ ? nullptr : windows_.begin()->second.sdl.get();
        if (WaitForX11(any, signals_.Fd(), timeout)) continue;
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, timeout)) Translate(e);
    }
}

void SdlBackend::Sleep(uint32_t ms) {
    SDL_Delay(ms);
}

int SDLCALL SdlBackend::FilterX11(void* self, SDL_Event* e) {
    if (e->type != SDL_SYSWMEVENT) return 1;
    auto& backend = *static_cast<SdlBackend*>(self);
    // An Expose that a put was asked after (the map's, when the window is presented right after
    // it is shown) needs no other: X11 handles requests in order.
    unsigned long exposedWindow = 0, serial = 0, destroyed = 0;
    // One of the windows destroyed by another program (the game's own are gone from `windows_`
    // before they are destroyed): the program ends, as it does when the display goes away.
    if (ReadX11Destroyed(*e, destroyed)) {
        for (auto& [handle, window] : backend.windows_)
            if (window.x11 == destroyed) {
                window.gone = true;
                backend.endRequested_ = true;
            }
        return 0;
    }
    if (ReadX11Expose(*e, exposedWindow, serial)) {
        for (auto& [handle, window] : backend.windows_)
            if (window.x11 == exposedWindow && serial >= window.putSerial) window.exposed = true;
        return 0;
    }
    X11Pointer p;
    if (!ReadX11Pointer(*e, backend.xiOpcode_, p)) return 0; // X11 events that are not the pointer's
    auto it = std::find_if(backend.windows_.begin(), backend.windows_.end(),
                           [&](const auto& entry) { return entry.second.x11 == p.window; });
    if (it == backend.windows_.end()) return 0;
    InputEvent ev;
    ev.window = it->first;
    ev.shift =
        static_cast<int16_t>((p.shift ? ShiftMask : 0) | (p.ctrl ? CtrlMask : 0) | (p.alt ? AltMask : 0));
    ev.x = p.x;
    ev.y = p.y;
    ev.screenX = p.rootX;
    ev.screenY = p.rootY;
    if (p.kind == X11Pointer::Motion) {
        ev.type = EventType::MouseMove;
        ev.button = static_cast<int16_t>((p.leftHeld ? LeftButton : 0) | (p.rightHeld ? RightButton : 0) |
                                         (p.middleHeld ? MiddleButton : 0));
    } else {
        ev.type = p.kind == X11Pointer::Press ? EventType::MouseDown : EventType::MouseUp;
        ev.button = p.button == 1   ? LeftButton
                    : p.button == 2 ? MiddleButton
                    : p.button == 3 ? RightButton
                                    : 0;
        if (!ev.button) return 0; // the wheel, side buttons
    }
    const uint64_t tag = ++backend.lastTag_;
    SetX11Tag(*e, tag);
    backend.fromX11_.emplace_back(tag, ev);
    return 1;
}

void SdlBackend::Translate(const SDL_Event& e) {
    auto mouse = [this](EventType type, uint32_t windowId, int16_t button, int x, int y) {
        InputEvent ev;
        ev.type = type;
        ev.window = windowId;
        ev.shift = ShiftStateFor(modifiers_);
        ev.button = button;
        ev.x = x;
        ev.y = y;
        int left = 0, top = 0;
        if (SDL_Window* sdl = SDL_GetWindowFromID(windowId)) SDL_GetWindowPosition(sdl, &left, &top);
        ev.screenX = left + x;
        ev.screenY = top + y;
        pending_.push_back(ev);
    };
    auto typed = [this](uint32_t windowId, int32_t code) {
        InputEvent ev;
        ev.type = EventType::Char;
        ev.window = windowId;
        ev.shift = ShiftStateFor(modifiers_);
        ev.charCode = code;
        pending_.push_back(ev);
    };

    switch (e.type) {
    case SDL_SYSWMEVENT: {
        // The filter read it when SDL queued it; its reading waits in `fromX11_`.
        const uint64_t tag = X11Tag(e);
        while (!fromX11_.empty() && fromX11_.front().first < tag)
            fromX11_.pop_front(); // SDL dropped those
        if (!fromX11_.empty() && fromX11_.front().first == tag) {
            pending_.push_back(fromX11_.front().second);
            fromX11_.pop_front();
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        modifiers_ = e.key.keysym.mod;
        const int16_t key = VirtualKeyFor(e.key.keysym.sym, e.key.keysym.scancode);
        if (!key) break;
        InputEvent ev;
        ev.type = e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
        ev.window = e.key.windowID;
        ev.keyCode = key;
        ev.shift = ShiftStateFor(modifiers_);
        pending_.push_back(ev);
        if (e.type == SDL_KEYDOWN)
            if (int32_t code = ControlCharFor(key)) typed(e.key.windowID, code);
        break;
    }
    case SDL_TEXTINPUT:
        if (!TypesText(ShiftStateFor(modifiers_))) break; // the key is a shortcut
        for (int32_t code : DecodeUtf8(e.text.text))
            typed(e.text.windowID, code);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (int16_t button = ButtonFor(e.button.button))
            mouse(e.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp,
                  e.button.windowID, button, e.button.x, e.button.y);
        break;
    case SDL_MOUSEMOTION:
        mouse(EventType::MouseMove, e.motion.windowID, HeldButtonsFor(e.motion.state), e.motion.x,
              e.motion.y);
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            KeepSize(e.window.windowID, e.window.data1, e.window.data2);
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            Window* window = Find(e.window.windowID);
            if (window && (window->exposed || !x11Pointer_)) Reshow(*window);
            if (window && focusOnExpose_ == e.window.windowID && X11Viewable(window->sdl.get())) {
                focusOnExpose_ = 0;
                SDL_SetWindowInputFocus(window->sdl.get());
            }
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && captured_) {
            // SDL released the pointer's grab when a window took the keyboard (as a window
            // manager gives it to a clicked window): a drag goes on.
            if (Window* window = Find(captured_)) GrabPointer(window->sdl.get());
        } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            InputEvent ev;
            ev.type = EventType::CloseRequest;
            ev.window = e.window.windowID;
            pending_.push_back(ev);
        }
        break;
    default: // focus changes, SDL_QUIT (each window's close request comes on its own), ...
        break;
    }
}

} // namespace quonder
