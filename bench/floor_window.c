/* The floor of the start-up benchmark: the least an X program can do to show a menu-sized picture.
   It maps a 470 by 600 window, puts one picture in it and waits until it is closed or ended. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

enum { WIDTH = 470, HEIGHT = 600 };

int main(void) {
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fputs("floor_window: cannot open the display\n", stderr);
        return 1;
    }
    int screen = DefaultScreen(display);
    Window root = RootWindow(display, screen);
    int x = (DisplayWidth(display, screen) - WIDTH) / 2, y = (DisplayHeight(display, screen) - HEIGHT) / 2;
    XSetWindowAttributes attributes = {.event_mask = ExposureMask | StructureNotifyMask};
    Window window = XCreateWindow(display, root, x, y, WIDTH, HEIGHT, 0, CopyFromParent, InputOutput,
                                  CopyFromParent, CWEventMask, &attributes);
    XStoreName(display, window, "Floor");
    XSizeHints hints = {.flags = PPosition | PSize | PMinSize | PMaxSize,
                        .x = x,
                        .y = y,
                        .width = WIDTH,
                        .height = HEIGHT,
                        .min_width = WIDTH,
                        .min_height = HEIGHT,
                        .max_width = WIDTH,
                        .max_height = HEIGHT};
    XSetWMNormalHints(display, window, &hints);
    Atom close = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &close, 1);

    /* One picture, made once: bands of colour, so that no row is the empty screen's black. */
    Visual* visual = DefaultVisual(display, screen);
    uint32_t* pixels = malloc(sizeof *pixels * WIDTH * HEIGHT);
    if (!pixels) return 1;
    for (int row = 0; row < HEIGHT; ++row)
        for (int column = 0; column < WIDTH; ++column)
            pixels[row * WIDTH + column] =
                0x203040u + (uint32_t)((column / 47) * 0x100800 + (row / 60) * 0x000c10);
    XImage* image = XCreateImage(display, visual, (unsigned)DefaultDepth(display, screen), ZPixmap, 0,
                                 (char*)pixels, WIDTH, HEIGHT, 32, 0);
    GC gc = XCreateGC(display, window, 0, NULL);
    XMapWindow(display, window);

    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == Expose && event.xexpose.count == 0)
            XPutImage(display, window, gc, image, 0, 0, 0, 0, WIDTH, HEIGHT);
        else if (event.type == ClientMessage && (Atom)event.xclient.data.l[0] == close)
            break;
    }
    XDestroyImage(image); /* frees the pixels too */
    XFreeGC(display, gc);
    XCloseDisplay(display);
    return 0;
}
