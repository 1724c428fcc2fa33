// A small program on the SDL backend for the end-to-end tests: opens two windows of known colours
// at known places, prints every input event it receives (one line each), and drags window A the
// way the toolkit does (mouse capture, the pointer's screen coordinates).
//   s: sleeps 800 ms (input meanwhile must come afterwards, in order)
//   h: hides window B and shows window A again
#include "toolkit/sdl/sdl_backend.h"

#include <cstdio>
#include <exception>
#include <string>

using namespace quonder;

namespace {

struct Placed {
    const char* name;
    int x, y, width, height;
    Color color;
    NativeWindow handle = 0;
};

const char* TypeName(EventType type) {
    switch (type) {
    case EventType::KeyDown:
        return "keydown";
    case EventType::KeyUp:
        return "keyup";
    case EventType::Char:
        return "char";
    case EventType::MouseDown:
        return "mousedown";
    case EventType::MouseUp:
        return "mouseup";
    case EventType::MouseMove:
        return "mousemove";
    case EventType::CloseRequest:
        return "close";
    case EventType::EndRequest:
        return "end";
    }
    return "?";
}

int Run() {
    SdlBackend backend;
    Placed a{"A", 100, 80, 300, 200, Rgb(32, 192, 64)};
    Placed b{"B", 300, 200, 200, 150, Rgb(48, 80, 224)};
    Surface icon(16, 16, Rgb(200, 0, 0));
    icon.at(0, 0) = Rgb(255, 0, 255);
    for (Placed* p : {&a, &b}) {
        p->handle = backend.CreateWindow(p->x, p->y, p->width, p->height);
        Surface& frame = backend.WindowFrame(p->handle, p->width, p->height);
        for (int y = 0; y < p->height; ++y)
            for (int x = 0; x < p->width; ++x)
                frame.at(x, y) = x < 10 && y < 10 ? Rgb(255, 255, 255) : p->color; // white marks the top left
        backend.SetIcon(p->handle, icon);
        backend.ShowWindow(p->handle);
        backend.Present(p->handle);
        std::printf("window %s %u at %d,%d size %dx%d\n", p->name, p->handle, p->x, p->y, p->width,
                    p->height);
    }
    int screenW = 0, screenH = 0;
    backend.ScreenSize(screenW, screenH);
    std::printf("screen %dx%d\nready\n", screenW, screenH);

    bool dragging = false;
    int grabX = 0, grabY = 0; // the pointer's place within window A when the drag began
    for (;;) {
        InputEvent ev;
        const uint64_t deadline = backend.Now() + 300;
        if (!backend.WaitEvent(ev, deadline)) {
            std::printf("timeout late=%lld\n", static_cast<long long>(backend.Now() - deadline));
            continue;
        }
        const char* window = ev.window == a.handle ? "A" : ev.window == b.handle ? "B" : "?";
        switch (ev.type) {
        case EventType::KeyDown:
        case EventType::KeyUp:
            std::printf("%s window=%s key=%d shift=%d\n", TypeName(ev.type), window, ev.keyCode, ev.shift);
            break;
        case EventType::Char:
            std::printf("char window=%s code=%d shift=%d\n", window, ev.charCode, ev.shift);
            break;
        case EventType::CloseRequest:
            std::printf("close window=%s\n", window);
            break;
        case EventType::EndRequest: // a signal, a window destroyed, the display lost: as a program does, end
            std::printf("end\n");
            return 0;
        default:
            std::printf("%s window=%s button=%d shift=%d x=%d y=%d sx=%d sy=%d\n", TypeName(ev.type), window,
                        ev.button, ev.shift, ev.x, ev.y, ev.screenX, ev.screenY);
        }

        if (ev.type == EventType::KeyDown && ev.keyCode == 'S') {
            backend.Sleep(800);
            std::printf("slept\n");
        } else if (ev.type == EventType::KeyDown && ev.keyCode == 'H') {
            backend.HideWindow(b.handle);
            backend.ShowWindow(a.handle);
            std::printf("hid B\n");
        } else if (ev.type == EventType::MouseDown && ev.window == a.handle && ev.button == LeftButton) {
            backend.CaptureMouse(true);
            dragging = true;
            grabX = ev.screenX - a.x;
            grabY = ev.screenY - a.y;
        } else if (ev.type == EventType::MouseMove && dragging) {
            a.x = ev.screenX - grabX;
            a.y = ev.screenY - grabY;
            backend.MoveWindow(a.handle, a.x, a.y);
        } else if (ev.type == EventType::MouseUp && dragging) {
            backend.CaptureMouse(false);
            dragging = false;
            std::printf("window A moved to %d,%d\n", a.x, a.y);
        }
    }
}

} // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        return Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sdl_probe: %s\n", e.what());
        return 1;
    }
}
