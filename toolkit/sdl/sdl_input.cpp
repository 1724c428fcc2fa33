// The translation tables from SDL2's input codes to the toolkit's: virtual keys, shift state,
// buttons, and the decoding of typed text.
#include "toolkit/sdl/sdl_input.h"

#include "base/utf8.h"
#include "toolkit/backend.h"
#include "toolkit/keys.h"

#include <cstddef>

namespace quonder {

namespace {

// One row of a lookup table: an SDL code and the virtual-key code it stands for. The tables below
// are only read through Find, so a row's place matters only if a code were listed twice.
template <typename Code> struct KeyPair {
    Code code;
    int16_t key;
};

// The virtual key a table gives a code; 0 when it has none.
template <typename Code, std::size_t N> int16_t Find(const KeyPair<Code> (&table)[N], Code code) {
    // A linear scan is enough for tables of a few dozen rows and one lookup per key event. The
    // first row with the code wins.
    for (const KeyPair<Code>& pair : table)
        if (pair.code == code) return pair.key;
    return 0;
}

// Keys the desktop names by what they are, whatever the keyboard layout.
constexpr KeyPair<SDL_Keycode> NamedKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_RETURN2, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_LGUI, VK_LWIN},
    {SDLK_RGUI, VK_RWIN},
    {SDLK_APPLICATION, VK_APPS},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_KP_0, VK_NUMPAD0},
    {SDLK_KP_1, VK_NUMPAD0 + 1},
    {SDLK_KP_2, VK_NUMPAD0 + 2},
    {SDLK_KP_3, VK_NUMPAD0 + 3},
    {SDLK_KP_4, VK_NUMPAD0 + 4},
    {SDLK_KP_5, VK_NUMPAD0 + 5},
    {SDLK_KP_6, VK_NUMPAD0 + 6},
    {SDLK_KP_7, VK_NUMPAD0 + 7},
    {SDLK_KP_8, VK_NUMPAD0 + 8},
    {SDLK_KP_9, VK_NUMPAD0 + 9},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DECIMAL, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    // Punctuation, by the character of the key's symbol.
    {SDLK_SEMICOLON, VK_OEM_1},
    {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},
    {SDLK_LESS, VK_OEM_102},
};

// The digit 0 and the punctuation keys, by their place on a US keyboard (see KeyByPlace).
constexpr KeyPair<SDL_Scancode> PlacedKeys[] = {
    {SDL_SCANCODE_0, VK_0},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},
    {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},
    {SDL_SCANCODE_NONUSHASH, VK_OEM_5},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102},
};

int16_t NamedKey(SDL_Keycode sym) {
    if (int16_t key = Find(NamedKeys, sym)) return key;
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<int16_t>(VK_F1 + (sym - SDLK_F1));
    if (sym >= SDLK_F13 && sym <= SDLK_F24) return static_cast<int16_t>(VK_F1 + 12 + (sym - SDLK_F13));
    return 0;
}

// Keys whose symbol is a character of another layout: named by their place on a US keyboard.
int16_t KeyByPlace(SDL_Scancode scancode) {
    // Scancodes name physical positions, so this part ignores the layout. The 1..9 keys map to
    // VK_0 + 1 onward, so SDL_SCANCODE_3 gives VK_0 + 3. The 0 key is looked up in PlacedKeys,
    // because it sits after 9 on the row.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<int16_t>(VK_A + (scancode - SDL_SCANCODE_A));
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<int16_t>(VK_0 + 1 + (scancode - SDL_SCANCODE_1));
    return Find(PlacedKeys, scancode);
}

} // namespace

// The checks go in order: Latin letter symbols, then digit symbols, then named keys, then the
// key's place. On a French layout, for example, the top-row key marked '&' is not a letter, a
// digit or in NamedKeys, so it falls through to KeyByPlace(SDL_SCANCODE_1) and gives VK_0 + 1.
int16_t VirtualKeyFor(SDL_Keycode sym, SDL_Scancode scancode) {
    if (sym >= 'a' && sym <= 'z') return static_cast<int16_t>(VK_A + (sym - 'a'));
    if (sym >= '0' && sym <= '9') return static_cast<int16_t>(VK_0 + (sym - '0'));
    if (int16_t key = NamedKey(sym)) return key;
    return KeyByPlace(scancode);
}

// Each KMOD_ mask covers both the left and the right key. Other modifiers (GUI, Num Lock, Caps
// Lock) leave no bit.
int16_t ShiftStateFor(uint16_t mod) {
    int16_t shift = 0;
    if (mod & KMOD_SHIFT) shift |= ShiftMask;
    if (mod & KMOD_CTRL) shift |= CtrlMask;
    if (mod & KMOD_ALT) shift |= AltMask;
    return shift;
}

// The wheel and extra buttons (X1, X2) map to 0, so callers must treat 0 as "no toolkit button".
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

// SDL masks for other buttons are dropped, so a mask with only X1 held gives 0.
int16_t HeldButtonsFor(uint32_t sdlMask) {
    int16_t held = 0;
    if (sdlMask & SDL_BUTTON_LMASK) held |= LeftButton;
    if (sdlMask & SDL_BUTTON_RMASK) held |= RightButton;
    if (sdlMask & SDL_BUTTON_MMASK) held |= MiddleButton;
    return held;
}

// The loop has no increment of its own: it relies on NextCodePoint moving `i` forward at least one
// byte per call. Empty text gives an empty vector.
std::vector<int32_t> DecodeUtf8(std::string_view text) {
    std::vector<int32_t> out;
    for (std::size_t i = 0; i < text.size();)
        out.push_back(static_cast<int32_t>(NextCodePoint(text, i)));
    return out;
}

} // namespace quonder
