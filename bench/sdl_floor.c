/* The SDL floor of the start-up benchmark: the least a program on SDL2 can do to show a menu-sized
   picture, with the hints the game's backend gives SDL (X11 driver, no OpenGL, no session bus
   when none runs). It maps a 470 by 600 window, fills its surface, shows it and waits until it is
   closed or ended. What the game adds to this is the game's own start. */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>

enum { WIDTH = 470, HEIGHT = 600 };

int main(void) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!getenv("DBUS_SESSION_BUS_ADDRESS")) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("SDL floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH,
                                          HEIGHT, SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : NULL;
    if (!surface) {
        fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
        return 1;
    }
    for (int y = 0; y < surface->h; ++y) {
        Uint32* row = (Uint32*)((Uint8*)surface->pixels + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            row[x] = SDL_MapRGB(surface->format, (Uint8)(x * 255 / WIDTH), (Uint8)(y * 255 / HEIGHT), 96);
    }
    SDL_ShowWindow(window);
    SDL_UpdateWindowSurface(window);
    SDL_Event event;
    while (SDL_WaitEvent(&event) && event.type != SDL_QUIT)
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
            SDL_UpdateWindowSurface(window);
    SDL_Quit();
    return 0;
}
