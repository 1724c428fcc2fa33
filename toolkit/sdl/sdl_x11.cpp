// Reading the pointer's events from the X11 events that SDL passes on as SDL_SYSWMEVENTs.
#include "toolkit/sdl/sdl_x11.h"

#include <SDL_syswm.h>
#include <X11/extensions/XInput2.h>

#include <cmath>
#include <cstdio>

namespace quonder {

int X11InputOpcode(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
    int opcode = -1, firstEvent = 0, firstError = 0;
    if (!XQueryExtension(info.info.x11.display, "XInputExtension", &opcode, &firstEvent, &firstError))
        return -1;
    return opcode;
}

unsigned long X11WindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}

namespace {

bool X11Info(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

} // namespace

void StopCrossingEvents(SDL_Window* window) {
    SDL_SysWMinfo info;
    XWindowAttributes attributes;
    if (!X11Info(window, info) ||
        !XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes))
        return;
    XSelectInput(info.info.x11.display, info.info.x11.window,
                 attributes.your_event_mask & ~(EnterWindowMask | LeaveWindowMask));
}

bool GrabPointer(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!X11Info(window, info)) return false;
    const unsigned mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    return XGrabPointer(info.info.x11.display, info.info.x11.window, False, mask, GrabModeAsync,
                        GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
}

void UngrabPointer(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!X11Info(window, info)) return;
    XUngrabPointer(info.info.x11.display, CurrentTime);
    XFlush(info.info.x11.display);
}

namespace {

void ReadModifiers(unsigned state, X11Pointer& out) {
    out.shift = (state & ShiftMask) != 0;
    out.ctrl = (state & ControlMask) != 0;
    out.alt = (state & Mod1Mask) != 0;
}

} // namespace

bool ReadX11Pointer(const SDL_Event& e, int xiOpcode, X11Pointer& out) {
    if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& x = e.syswm.msg->msg.x11.event;
    switch (x.type) {
    case ButtonPress:
    case ButtonRelease:
        out.kind = x.type == ButtonPress ? X11Pointer::Press : X11Pointer::Release;
        out.window = x.xbutton.window;
        out.button = x.xbutton.button;
        out.x = x.xbutton.x;
        out.y = x.xbutton.y;
        out.rootX = x.xbutton.x_root;
        out.rootY = x.xbutton.y_root;
        ReadModifiers(x.xbutton.state, out);
        return true;
    case MotionNotify:
        out.kind = X11Pointer::Motion;
        out.window = x.xmotion.window;
        out.x = x.xmotion.x;
        out.y = x.xmotion.y;
        out.rootX = x.xmotion.x_root;
        out.rootY = x.xmotion.y_root;
        ReadModifiers(x.xmotion.state, out);
        out.leftHeld = (x.xmotion.state & Button1Mask) != 0;
        out.middleHeld = (x.xmotion.state & Button2Mask) != 0;
        out.rightHeld = (x.xmotion.state & Button3Mask) != 0;
        return true;
    case GenericEvent: {
        const XGenericEventCookie& cookie = x.xcookie;
        if (cookie.extension != xiOpcode || cookie.evtype != XI_Motion || !cookie.data) return false;
        const auto* xi = static_cast<const XIDeviceEvent*>(cookie.data);
        out.kind = X11Pointer::Motion;
        out.window = xi->event;
        out.x = static_cast<int>(std::floor(xi->event_x));
        out.y = static_cast<int>(std::floor(xi->event_y));
        out.rootX = static_cast<int>(std::floor(xi->root_x));
        out.rootY = static_cast<int>(std::floor(xi->root_y));
        ReadModifiers(static_cast<unsigned>(xi->mods.effective), out);
        auto held = [xi](int button) {
            return button < xi->buttons.mask_len * 8 && XIMaskIsSet(xi->buttons.mask, button);
        };
        out.leftHeld = held(1);
        out.middleHeld = held(2);
        out.rightHeld = held(3);
        return true;
    }
    default:
        return false;
    }
}

bool ReadX11Expose(const SDL_Event& e, unsigned long& window, unsigned long& serial) {
    if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& x = e.syswm.msg->msg.x11.event;
    if (x.type != Expose) return false;
    window = x.xexpose.window;
    serial = x.xexpose.serial;
    return true;
}

unsigned long X11NextRequest(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!X11Info(window, info)) return 0;
    return NextRequest(info.info.x11.display);
}

void SetX11Tag(SDL_Event& e, uint64_t tag) {
    if (e.type == SDL_SYSWMEVENT && e.syswm.msg && e.syswm.msg->subsystem == SDL_SYSWM_X11)
        e.syswm.msg->msg.x11.event.xany.serial = static_cast<unsigned long>(tag);
}

uint64_t X11Tag(const SDL_Event& e) {
    if (e.type == SDL_SYSWMEVENT && e.syswm.msg && e.syswm.msg->subsystem == SDL_SYSWM_X11)
        return e.syswm.msg->msg.x11.event.xany.serial;
    return 0;
}

namespace {

int ReportX11Error(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow) return 0;
    char text[256] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "quonder: X error ignored: %s (request %d)\n", text, error->request_code);
    return 0;
}

} // namespace

void HandleX11Errors() {
    XSetErrorHandler(&ReportX11Error);
}

} // namespace quonder
