// Reading the pointer's events from the X11 events that SDL passes on as SDL_SYSWMEVENTs.
#include "toolkit/sdl/sdl_x11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace quonder {

// SDL's window-manager info gives the Display. The extension's major opcode found here is what
// ReadX11Pointer compares with a GenericEvent cookie's extension field. A null window, a non-X11
// window or a server without XInput gives -1.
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

// SDL_GetWindowWMInfo needs info.version filled in by SDL_VERSION before the call. The helper
// returns false for a null window or any other subsystem.
bool X11Info(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

} // namespace

// your_event_mask is this client's current selection, so reselecting it without Enter/Leave keeps
// every other event SDL asked for. If the attributes cannot be read, the selection is left
// unchanged.
void StopCrossingEvents(SDL_Window* window) {
    SDL_SysWMinfo info;
    XWindowAttributes attributes;
    if (!X11Info(window, info) ||
        !XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes))
        return;
    XSelectInput(info.info.x11.display, info.info.x11.window,
                 attributes.your_event_mask & ~(EnterWindowMask | LeaveWindowMask));
}

// With owner_events False, every pointer event is reported to this window. The async modes keep
// the pointer and keyboard running, and no confine window or cursor is set. Any status other than
// GrabSuccess (AlreadyGrabbed, say) gives false.
bool GrabPointer(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!X11Info(window, info)) return false;
    const unsigned mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    return XGrabPointer(info.info.x11.display, info.info.x11.window, False, mask, GrabModeAsync,
                        GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
}

// The flush sends the ungrab now, rather than with the next request.
void UngrabPointer(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!X11Info(window, info)) return;
    XUngrabPointer(info.info.x11.display, CurrentTime);
    XFlush(info.info.x11.display);
}

namespace {

// Mod1Mask is read as Alt.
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
        // XI2 coordinates are doubles. Flooring rounds toward minus infinity, so 12.7 becomes 12
        // and -0.3 becomes -1, not 0.
        out.x = static_cast<int>(std::floor(xi->event_x));
        out.y = static_cast<int>(std::floor(xi->event_y));
        out.rootX = static_cast<int>(std::floor(xi->root_x));
        out.rootY = static_cast<int>(std::floor(xi->root_y));
        ReadModifiers(static_cast<unsigned>(xi->mods.effective), out);
        // mask_len counts bytes, so a button is read only when it lies within the mask's mask_len
        // * 8 bits. A mask_len of 1, for example, covers buttons 0..7.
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

// X11 stamps an Expose with the last request it had handled when it sent it. Compared with the
// number of a put, this tells whether the put came after the Expose.
bool ReadX11Expose(const SDL_Event& e, unsigned long& window, unsigned long& serial) {
    if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& x = e.syswm.msg->msg.x11.event;
    if (x.type != Expose) return false;
    window = x.xexpose.window;
    serial = x.xexpose.serial;
    return true;
}

bool ReadX11Destroyed(const SDL_Event& e, unsigned long& window) {
    if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& x = e.syswm.msg->msg.x11.event;
    if (x.type != DestroyNotify) return false;
    window = x.xdestroywindow.window;
    return true;
}

// XPutBackEvent pushes the made-up event onto Xlib's own queue, with no trip to the server, so it
// still works on a lost connection. Both `event` and `window` are the window itself, as in a
// report selected on that window; the other fields are zero.
void ReportX11Mapping(SDL_Window* window, unsigned long x11Window, bool mapped) {
    SDL_SysWMinfo info;
    if (!x11Window || !X11Info(window, info)) return;
    XEvent report{};
    if (mapped) {
        report.xmap.type = MapNotify;
        report.xmap.display = info.info.x11.display;
        report.xmap.event = x11Window;
        report.xmap.window = x11Window;
    } else {
        report.xunmap.type = UnmapNotify;
        report.xunmap.display = info.info.x11.display;
        report.xunmap.event = x11Window;
        report.xunmap.window = x11Window;
    }
    XPutBackEvent(info.info.x11.display, &report);
}

namespace {

// Xlib's handler of a lost connection prints "X connection to :N broken"; the program says it
// in its own words.
int QuietIOError(Display*) {
    return 0;
}

// Xlib hands back the pointer registered in WatchX11Connection. The watcher must therefore outlive
// the display's use.
void ConnectionLost(Display*, void* watcher) {
    static_cast<X11ConnectionWatcher*>(watcher)->ConnectionLost();
}

} // namespace

// The I/O error handler is process-wide, while the exit handler belongs to this one display.
void WatchX11Connection(SDL_Window* window, X11ConnectionWatcher& watcher) {
    SDL_SysWMinfo info;
    if (!X11Info(window, info)) return;
    XSetIOErrorHandler(&QuietIOError);
    XSetIOErrorExitHandler(info.info.x11.display, &ConnectionLost, &watcher);
}

// A window that is not an X11 window counts as viewable, so callers give it the focus at once. A
// failed attribute read gives false.
bool X11Viewable(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!X11Info(window, info)) return true;
    XWindowAttributes attributes;
    return XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) &&
           attributes.map_state == IsViewable;
}

void SetX11Owner(SDL_Window* window, SDL_Window* owner) {
    SDL_SysWMinfo info, ownerInfo;
    if (!X11Info(window, info)) return;
    Display* display = info.info.x11.display;
    const ::Window w = info.info.x11.window;
    const bool dialog = X11Info(owner, ownerInfo);
    // A null or non-X11 owner makes `dialog` false. The transient hint is then removed and the
    // type set back to NORMAL.
    if (dialog)
        XSetTransientForHint(display, w, ownerInfo.info.x11.window);
    else
        XDeleteProperty(display, w, XA_WM_TRANSIENT_FOR);
    Atom type =
        XInternAtom(display, dialog ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL", False);
    XChangeProperty(display, w, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&type), 1);
    // The window's other states (SDL sets some) stay; only the modal one comes or goes.
    const Atom stateName = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom modal = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
    std::vector<Atom> states;
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // At most 64 atoms are read, from offset 0, and written back. A missing property leaves `data`
    // null and `states` empty.
    if (XGetWindowProperty(display, w, stateName, 0, 64, False, XA_ATOM, &actualType, &format, &count, &after,
                           &data) == Success &&
        data) {
        // Only a list in format 32 of type ATOM is copied. Modal is left out so that it never
        // appears twice. For example, {ABOVE, MODAL} with a null owner becomes {ABOVE}.
        if (actualType == XA_ATOM && format == 32)
            for (unsigned long i = 0; i < count; ++i)
                if (reinterpret_cast<Atom*>(data)[i] != modal)
                    states.push_back(reinterpret_cast<Atom*>(data)[i]);
        XFree(data);
    }
    if (dialog) states.push_back(modal);
    XChangeProperty(display, w, stateName, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(states.data()), static_cast<int>(states.size()));
    XFlush(display);
}

bool WaitForX11(SDL_Window* window, int fd, int timeoutMs) {
    SDL_SysWMinfo info;
    if (!X11Info(window, info)) return false;
    Display* display = info.info.x11.display;
    // Events read already (with a reply, say) wait in Xlib's queue, where poll cannot see them.
    if (XEventsQueued(display, QueuedAfterFlush) > 0) return true;
    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {fd, POLLIN, 0}};
    // Poll's result is ignored: whether an event, `fd` or the timeout woke it, the call returns
    // true and the caller drains SDL next. A negative `fd` polls the display alone.
    poll(fds, fd >= 0 ? 2 : 1, timeoutMs);
    return true;
}

// `attached` records whether the server has attached the segment. The destructor detaches only
// then.
struct X11SharedFrame::Parts {
    Display* display = nullptr;
    ::Window window = 0;
    GC gc = nullptr;
    XImage* image = nullptr;
    XShmSegmentInfo shm{};
    bool attached = false;
};

namespace {

// Set by CatchRefusal while an attach is waited for: Xlib's error handlers take no argument of
// the caller's, and the wait is synchronous, on the one thread that talks to the display.
bool refused = false;
int CatchRefusal(Display*, XErrorEvent*) {
    refused = true;
    return 0;
}

} // namespace

// A shmid of -1 marks a frame that has no segment yet.
X11SharedFrame::X11SharedFrame() : parts_(std::make_unique<Parts>()) {
    parts_->shm.shmid = -1;
}

// The order matters. The detach is synced before shmdt, so the server lets go first. The image's
// data is cleared so that XDestroyImage does not free the shared memory. Each piece is freed by
// its own flag, so a frame abandoned halfway through Make is destroyed correctly.
X11SharedFrame::~X11SharedFrame() {
    Parts& p = *parts_;
    if (p.attached) {
        XShmDetach(p.display, &p.shm);
        XSync(p.display, False); // the server lets go before the memory does
    }
    if (p.shm.shmaddr) shmdt(p.shm.shmaddr);
    if (p.image) {
        p.image->data = nullptr; // the shared memory, let go above
        XDestroyImage(p.image);
    }
    if (p.gc) XFreeGC(p.display, p.gc);
}

std::unique_ptr<X11SharedFrame> X11SharedFrame::Make(SDL_Window* window, int width, int height) {
    SDL_SysWMinfo info;
    if (width <= 0 || height <= 0 || !X11Info(window, info)) return nullptr;
    Display* display = info.info.x11.display;
    XWindowAttributes attributes;
    if (!XShmQueryExtension(display) || !XGetWindowAttributes(display, info.info.x11.window, &attributes) ||
        attributes.depth != 24 || !attributes.visual || attributes.visual->red_mask != 0xFF0000 ||
        attributes.visual->green_mask != 0xFF00 || attributes.visual->blue_mask != 0xFF)
        return nullptr;
    std::unique_ptr<X11SharedFrame> frame(new X11SharedFrame);
    Parts& p = *frame->parts_;
    p.display = display;
    p.window = info.info.x11.window;
    p.image = XShmCreateImage(display, attributes.visual, 24, ZPixmap, nullptr, &p.shm,
                              static_cast<unsigned>(width), static_cast<unsigned>(height));
    // Rows must be exactly width * 4 bytes, with 32 bits per pixel and LSBFirst order, so that
    // Pixels()[y * width + x] is pixel (x, y). For example, a width of 640 needs bytes_per_line
    // 2560.
    if (!p.image || p.image->bits_per_pixel != 32 || p.image->bytes_per_line != width * 4 ||
        p.image->byte_order != LSBFirst)
        return nullptr;
    // The size is computed in size_t so that large frames do not overflow int. For example, 1920
    // by 1080 gives 8294400 bytes.
    p.shm.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height),
                         IPC_CREAT | 0600);
    if (p.shm.shmid < 0) return nullptr;
    void* memory = shmat(p.shm.shmid, nullptr, 0);
    // Marked for removal at once: it goes when both the game and the server have let go of it,
    // also if the game is killed.
    shmctl(p.shm.shmid, IPC_RMID, nullptr);
    // The failure check comes after IPC_RMID, so the segment is removed whether or not it was
    // attached.
    if (memory == reinterpret_cast<void*>(-1)) return nullptr;
    p.shm.shmaddr = p.image->data = static_cast<char*>(memory);
    p.shm.readOnly = False;
    // This sync settles errors from earlier requests before CatchRefusal is installed, so only the
    // attach can set `refused`.
    XSync(display, False);
    refused = false;
    auto* previous = XSetErrorHandler(CatchRefusal);
    const Status sent = XShmAttach(display, &p.shm);
    // Syncing while CatchRefusal is still installed makes any refusal of the attach arrive now.
    XSync(display, False);
    XSetErrorHandler(previous);
    // On refusal, the destructor only calls shmdt, since `attached` is still false.
    if (!sent || refused) return nullptr;
    p.attached = true;
    p.gc = XCreateGC(display, p.window, 0, nullptr);
    return frame;
}

uint32_t* X11SharedFrame::Pixels() {
    return reinterpret_cast<uint32_t*>(parts_->image->data);
}

// With send_event False, no completion event is asked for. XSync waits until the server has
// handled the put, which makes rewriting the pixels afterwards possible.
void X11SharedFrame::Put() {
    Parts& p = *parts_;
    XShmPutImage(p.display, p.window, p.gc, p.image, 0, 0, 0, 0, static_cast<unsigned>(p.image->width),
                 static_cast<unsigned>(p.image->height), False);
    XSync(p.display, False);
}

unsigned long X11NextRequest(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!X11Info(window, info)) return 0;
    return NextRequest(info.info.x11.display);
}

// The tag replaces the event's own serial, so an Expose's serial must be read before the event is
// tagged.
void SetX11Tag(SDL_Event& e, uint64_t tag) {
    if (e.type == SDL_SYSWMEVENT && e.syswm.msg && e.syswm.msg->subsystem == SDL_SYSWM_X11)
        e.syswm.msg->msg.x11.event.xany.serial = static_cast<unsigned long>(tag);
}

// Events that are not X11 SDL_SYSWMEVENTs give 0.
uint64_t X11Tag(const SDL_Event& e) {
    if (e.type == SDL_SYSWMEVENT && e.syswm.msg && e.syswm.msg->subsystem == SDL_SYSWM_X11)
        return e.syswm.msg->msg.x11.event.xany.serial;
    return 0;
}

namespace {

// BadWindow is dropped without a word. Returning 0 lets Xlib carry on after any error.
int ReportX11Error(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow) return 0;
    char text[256] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "quonder: X error ignored: %s (request %d)\n", text, error->request_code);
    return 0;
}

} // namespace

// This replaces whatever handler was set. X11SharedFrame::Make swaps it only for the attach and
// restores it afterwards.
void HandleX11Errors() {
    XSetErrorHandler(&ReportX11Error);
}

} // namespace quonder
