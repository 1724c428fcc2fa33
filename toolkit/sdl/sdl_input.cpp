// The translation tables from SDL2's input codes to the toolkit's: virtual keys, shift state,
// buttons, and the decoding of typed text.
#include "toolkit/sdl/sdl_input.h"

#include "toolkit/backend.h"
#include "toolkit/keys.h"
#include "toolkit/utf8.h"

namespace quonder {

namespace {

// Keys the desktop names by what they are, whatever the keyboard layout.
int16_t NamedKey(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_BACKSPACE:
        return VK_BACK;
    case SDLK_TAB:
        return VK_TAB;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
        return VK_RETURN;
    case SDLK_ESCAPE:
        return VK_ESCAPE;
    case SDLK_SPACE:
        return VK_SPACE;
    case SDLK_PAGEUP:
        return VK_PRIOR;
    case SDLK_PAGEDOWN:
        return VK_NEXT;
    case SDLK_END:
        return VK_END;
    case SDLK_HOME:
        return VK_HOME;
    case SDLK_LEFT:
        return VK_LEFT;
    case SDLK_UP:
        return VK_UP;
    case SDLK_RIGHT:
        return VK_RIGHT;
    case SDLK_DOWN:
        return VK_DOWN;
    case SDLK_INSERT:
        return VK_INSERT;
    case SDLK_DELETE:
        return VK_DELETE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
        return VK_MENU;
    case SDLK_LGUI:
        return VK_LWIN;
    case SDLK_RGUI:
        return VK_RWIN;
    case SDLK_APPLICATION:
        return VK_APPS;
    case SDLK_PAUSE:
        return VK_PAUSE;
    case SDLK_CAPSLOCK:
        return VK_CAPITAL;
    case SDLK_NUMLOCKCLEAR:
        return VK_NUMLOCK;
    case SDLK_SCROLLLOCK:
        return VK_SCROLL;
    case SDLK_PRINTSCREEN:
        return VK_SNAPSHOT;
    case SDLK_KP_0:
        return VK_NUMPAD0;
    case SDLK_KP_1:
        return VK_NUMPAD0 + 1;
    case SDLK_KP_2:
        return VK_NUMPAD0 + 2;
    case SDLK_KP_3:
        return VK_NUMPAD0 + 3;
    case SDLK_KP_4:
        return VK_NUMPAD0 + 4;
    case SDLK_KP_5:
        return VK_NUMPAD0 + 5;
    case SDLK_KP_6:
        return VK_NUMPAD0 + 6;
    case SDLK_KP_7:
        return VK_NUMPAD0 + 7;
    case SDLK_KP_8:
        return VK_NUMPAD0 + 8;
    case SDLK_KP_9:
        return VK_NUMPAD0 + 9;
    case SDLK_KP_MULTIPLY:
        return VK_MULTIPLY;
    case SDLK_KP_PLUS:
        return VK_ADD;
    case SDLK_KP_MINUS:
        return VK_SUBTRACT;
    case SDLK_KP_PERIOD:
    case SDLK_KP_DECIMAL:
        return VK_DECIMAL;
    case SDLK_KP_DIVIDE:
        return VK_DIVIDE;
    // Punctuation, by the character of the key's symbol.
    case SDLK_SEMICOLON:
        return VK_OEM_1;
    case SDLK_EQUALS:
        return VK_OEM_PLUS;
    case SDLK_COMMA:
        return VK_OEM_COMMA;
    case SDLK_MINUS:
        return VK_OEM_MINUS;
    case SDLK_PERIOD:
        return VK_OEM_PERIOD;
    case SDLK_SLASH:
        return VK_OEM_2;
    case SDLK_BACKQUOTE:
        return VK_OEM_3;
    case SDLK_LEFTBRACKET:
        return VK_OEM_4;
    case SDLK_BACKSLASH:
        return VK_OEM_5;
    case SDLK_RIGHTBRACKET:
        return VK_OEM_6;
    case SDLK_QUOTE:
        return VK_OEM_7;
    case SDLK_LESS:
        return VK_OEM_102;
    default:
        break;
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<int16_t>(VK_F1 + (sym - SDLK_F1));
    if (sym >= SDLK_F13 && sym <= SDLK_F24) return static_cast<int16_t>(VK_F1 + 12 + (sym - SDLK_F13));
    return 0;
}

// Keys whose symbol is a character of another layout: named by their place on a US keyboard.
int16_t KeyByPlace(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<int16_t>(VK_A + (scancode - SDL_SCANCODE_A));
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<int16_t>(VK_0 + 1 + (scancode - SDL_SCANCODE_1));
    switch (scancode) {
    case SDL_SCANCODE_0:
        return VK_0;
    case SDL_SCANCODE_SEMICOLON:
        return VK_OEM_1;
    case SDL_SCANCODE_EQUALS:
        return VK_OEM_PLUS;
    case SDL_SCANCODE_COMMA:
        return VK_OEM_COMMA;
    case SDL_SCANCODE_MINUS:
        return VK_OEM_MINUS;
    case SDL_SCANCODE_PERIOD:
        return VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH:
        return VK_OEM_2;
    case SDL_SCANCODE_GRAVE:
        return VK_OEM_3;
    case SDL_SCANCODE_LEFTBRACKET:
        return VK_OEM_4;
    case SDL_SCANCODE_BACKSLASH:
    case SDL_SCANCODE_NONUSHASH:
        return VK_OEM_5;
    case SDL_SCANCODE_RIGHTBRACKET:
        return VK_OEM_6;
    case SDL_SCANCODE_APOSTROPHE:
        return VK_OEM_7;
    case SDL_SCANCODE_NONUSBACKSLASH:
        return VK_OEM_102;
    default:
        return 0;
    }
}

} // namespace

int16_t VirtualKeyFor(SDL_Keycode sym, SDL_Scancode scancode) {
    if (sym >= 'a' && sym <= 'z') return static_cast<int16_t>(VK_A + (sym - 'a'));
    if (sym >= '0' && sym <= '9') return static_cast<int16_t>(VK_0 + (sym - '0'));
    if (int16_t key = NamedKey(sym)) return key;
    return KeyByPlace(scancode);
}

int16_t ShiftStateFor(uint16_t mod) {
    int16_t shift = 0;
    if (mod & KMOD_SHIFT) shift |= ShiftMask;
    if (mod & KMOD_CTRL) shift |= CtrlMask;
    if (mod & KMOD_ALT) shift |= AltMask;
    return shift;
}

int16_t ButtonFor(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return LeftButton;
    case SDL_BUTTON_RIGHT:
        return RightButton;
    case SDL_BUTTON_MIDDLE:
        return MiddleButton;
    default:
        return 0;
    }
}

int16_t HeldButtonsFor(uint32_t sdlMask) {
    int16_t held = 0;
    if (sdlMask & SDL_BUTTON_LMASK) held |= LeftButton;
    if (sdlMask & SDL_BUTTON_RMASK) held |= RightButton;
    if (sdlMask & SDL_BUTTON_MMASK) held |= MiddleButton;
    return held;
}

int32_t ControlCharFor(int16_t virtualKey) {
    switch (virtualKey) {
    case VK_RETURN:
        return 13;
    case VK_BACK:
        return 8;
    case VK_ESCAPE:
        return 27;
    case VK_TAB:
        return 9;
    default:
        return 0;
    }
}

std::vector<int32_t> DecodeUtf8(std::string_view text) {
    std::vector<int32_t> out;
    for (std::size_t i = 0; i < text.size();)
        out.push_back(static_cast<int32_t>(NextCodePoint(text, i)));
    return out;
}

} // namespace quonder
