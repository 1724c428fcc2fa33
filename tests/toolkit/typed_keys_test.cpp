// What a key press types, through both desktops: the same keys give the same characters on the
// SDL desktop (fed SDL's own key and text events) and on the headless one.
#include "toolkit/headless/headless_desktop.h"
#include "toolkit/keys.h"
#include "toolkit/sdl/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace quonder {
namespace {

struct TypedKey {
    const char* name;
    int16_t keyCode;
    SDL_Keycode sym;
    SDL_Scancode scancode;
    const char* layoutText; // what the keyboard's layout gives for the key with its Shift state
    int32_t control;        // the control character it stands for, 0 for none
};

const TypedKey keys[] = {
    {"a", VK_A, SDLK_a, SDL_SCANCODE_A, "a", 0},
    {"7", VK_0 + 7, SDLK_7, SDL_SCANCODE_7, "7", 0},
    {"Space", VK_SPACE, SDLK_SPACE, SDL_SCANCODE_SPACE, " ", 0},
    {"Enter", VK_RETURN, SDLK_RETURN, SDL_SCANCODE_RETURN, "", 13},
    {"Backspace", VK_BACK, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, "", 8},
    {"Escape", VK_ESCAPE, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, "", 27},
    {"Tab", VK_TAB, SDLK_TAB, SDL_SCANCODE_TAB, "", 9},
};

struct Held {
    const char* name;
    int16_t shift;
    uint16_t mod;
};

const Held modifiers[] = {
    {"alone", 0, KMOD_NONE},
    {"with Ctrl", CtrlMask, KMOD_LCTRL},
    {"with Alt", AltMask, KMOD_LALT},
};

// The characters of the Char events the desktop has queued.
template <typename Desktop>
std::vector<int32_t> Typed(Desktop& desktop) {
    std::vector<int32_t> typed;
    InputEvent e;
    while (desktop.PollEvent(e))
        if (e.type == EventType::Char) typed.push_back(e.charCode);
    return typed;
}

std::vector<int32_t> OnHeadless(int16_t keyCode, int16_t shift) {
    HeadlessDesktop desktop;
    desktop.Key(keyCode, shift);
    return Typed(desktop);
}

// As SDL reports a key press: its key event, the text it typed (if any), its release.
std::vector<int32_t> OnSdl(SdlBackend& sdl, const TypedKey& key, uint16_t mod, const std::string& text) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key.sym;
    e.key.keysym.scancode = key.scancode;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
    if (!text.empty()) {
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        SDL_strlcpy(t.text.text, text.c_str(), sizeof t.text.text);
        SDL_PushEvent(&t);
    }
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    return Typed(sdl);
}

TEST(TypedKeys, BothDesktopsTypeTheSameCharacters) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1); // SDL's events without a display
    SdlBackend sdl;
    for (const TypedKey& key : keys)
        for (const Held& held : modifiers)
            for (bool shifted : {false, true}) {
                if (shifted && key.keyCode != VK_A) continue; // Shift: letters only
                const int16_t shift = static_cast<int16_t>(held.shift | (shifted ? ShiftMask : 0));
                const uint16_t mod = static_cast<uint16_t>(held.mod | (shifted ? KMOD_LSHIFT : 0));
                const std::string text = shifted ? "A" : key.layoutText;
                // The rule: Enter, Backspace, Escape and Tab type their control character whatever
                // is held; other text is typed unless Ctrl is held.
                std::vector<int32_t> expected;
                if (key.control)
                    expected = {key.control};
                else if (!(shift & CtrlMask))
                    expected = {static_cast<unsigned char>(text[0])};
                const std::string what = std::string(key.name) + (shifted ? " with Shift " : " ") + held.name;
                EXPECT_EQ(OnSdl(sdl, key, mod, text), expected) << what << " on the SDL desktop";
                EXPECT_EQ(OnHeadless(key.keyCode, shift), expected) << what << " on the headless desktop";
            }
}

} // namespace
} // namespace quonder
