// The SDL backend's input translation: virtual-key codes, shift state, buttons, typed text.
#include "toolkit/backend.h"
#include "toolkit/keys.h"
#include "toolkit/sdl/sdl_input.h"
#include "toolkit/typing.h"

#include <gtest/gtest.h>

namespace quonder {
namespace {

// One row of the table holds an SDL keycode, which follows the keyboard layout, and the scancode
// of the key's physical place. It also holds the virtual-key code VirtualKeyFor must return for
// that pair.
struct KeyCase {
    const char* name;
    SDL_Keycode sym;
    SDL_Scancode scancode;
    int16_t expected;
};

// A Latin-letter or digit keycode gives its uppercase ASCII code, so a is 65 and z is 90, even
// where the scancode is Q as on the AZERTY row. Other keycodes, such as &, a-grave, Cyrillic or
// sharp s, go by the scancode's place. F-keys run from 112, so F24 is 112 + 23 = 135, and keypad
// digits run from 96, so keypad 9 is 105. Paired modifiers share one code except the Windows keys,
// and keys such as volume or unknown give 0.
const KeyCase keyCases[] = {
    {"letter", SDLK_a, SDL_SCANCODE_A, 65},
    {"last letter", SDLK_z, SDL_SCANCODE_Z, 90},
    {"digit", SDLK_0, SDL_SCANCODE_0, 48},
    {"last digit", SDLK_9, SDL_SCANCODE_9, 57},
    {"letter goes by layout (AZERTY a on US q)", SDLK_a, SDL_SCANCODE_Q, 65},
    {"AZERTY top row & gives its digit", SDLK_AMPERSAND, SDL_SCANCODE_1, 49},
    {"AZERTY top row a-grave gives 0", 0xE0, SDL_SCANCODE_0, 48},
    {"Cyrillic letter goes by place", 0x0444, SDL_SCANCODE_A, 65},
    {"left", SDLK_LEFT, SDL_SCANCODE_LEFT, VK_LEFT},
    {"up", SDLK_UP, SDL_SCANCODE_UP, 38},
    {"right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
    {"down", SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
    {"space", SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
    {"enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
    {"keypad enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
    {"escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
    {"tab", SDLK_TAB, SDL_SCANCODE_TAB, 9},
    {"backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
    {"delete", SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
    {"insert", SDLK_INSERT, SDL_SCANCODE_INSERT, 45},
    {"home", SDLK_HOME, SDL_SCANCODE_HOME, 36},
    {"end", SDLK_END, SDL_SCANCODE_END, 35},
    {"page up", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33},
    {"page down", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34},
    {"F1", SDLK_F1, SDL_SCANCODE_F1, 112},
    {"F12", SDLK_F12, SDL_SCANCODE_F12, 123},
    {"F13", SDLK_F13, SDL_SCANCODE_F13, 124},
    {"F24", SDLK_F24, SDL_SCANCODE_F24, 135},
    {"keypad 0", SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
    {"keypad 1", SDLK_KP_1, SDL_SCANCODE_KP_1, 97},
    {"keypad 9", SDLK_KP_9, SDL_SCANCODE_KP_9, 105},
    {"keypad *", SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, 106},
    {"keypad +", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 107},
    {"keypad -", SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 109},
    {"keypad .", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 110},
    {"keypad /", SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 111},
    {"left shift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, VK_SHIFT},
    {"right shift", SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16},
    {"left ctrl", SDLK_LCTRL, SDL_SCANCODE_LCTRL, 17},
    {"right ctrl", SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17},
    {"left alt", SDLK_LALT, SDL_SCANCODE_LALT, 18},
    {"right alt", SDLK_RALT, SDL_SCANCODE_RALT, 18},
    {"left windows", SDLK_LGUI, SDL_SCANCODE_LGUI, 91},
    {"right windows", SDLK_RGUI, SDL_SCANCODE_RGUI, 92},
    {"menu", SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, 93},
    {"pause", SDLK_PAUSE, SDL_SCANCODE_PAUSE, 19},
    {"caps lock", SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 20},
    {"num lock", SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {"scroll lock", SDLK_SCROLLLOCK, SDL_SCANCODE_SCROLLLOCK, 145},
    {"print screen", SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, 44},
    {";", SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 186},
    {"=", SDLK_EQUALS, SDL_SCANCODE_EQUALS, 187},
    {",", SDLK_COMMA, SDL_SCANCODE_COMMA, 188},
    {"-", SDLK_MINUS, SDL_SCANCODE_MINUS, 189},
    {".", SDLK_PERIOD, SDL_SCANCODE_PERIOD, 190},
    {"/", SDLK_SLASH, SDL_SCANCODE_SLASH, 191},
    {"`", SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 192},
    {"[", SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 219},
    {"backslash", SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 220},
    {"]", SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, 221},
    {"'", SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 222},
    {"< of a European keyboard", SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH, 226},
    {"German sharp s goes by place", 0xDF, SDL_SCANCODE_MINUS, 189},
    {"volume key has no code", SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, 0},
    {"unknown key has no code", SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
};

// The row's name goes into the failure message, since one loop checks every row.
TEST(SdlInput, VirtualKeyCodes) {
    for (const KeyCase& c : keyCases)
        EXPECT_EQ(VirtualKeyFor(c.sym, c.scancode), c.expected) << c.name;
}

// Left and right keys of a pair map to the same mask, and several held modifiers combine their
// masks.
TEST(SdlInput, ShiftStateCountsEitherKeyOfAPair) {
    EXPECT_EQ(ShiftStateFor(KMOD_NONE), 0);
    EXPECT_EQ(ShiftStateFor(KMOD_LSHIFT), ShiftMask);
    EXPECT_EQ(ShiftStateFor(KMOD_RSHIFT), ShiftMask);
    EXPECT_EQ(ShiftStateFor(KMOD_RCTRL), CtrlMask);
    EXPECT_EQ(ShiftStateFor(KMOD_LALT), AltMask);
    EXPECT_EQ(ShiftStateFor(KMOD_LSHIFT | KMOD_RCTRL | KMOD_RALT), ShiftMask | CtrlMask | AltMask);
    // Lock keys and the Windows keys are not part of the shift state.
    EXPECT_EQ(ShiftStateFor(KMOD_NUM | KMOD_CAPS | KMOD_GUI), 0);
}

// ButtonFor maps one SDL button number and HeldButtonsFor a held-buttons bitmask. The extra X
// buttons map to nothing, and in a mask they are dropped while the others are kept.
TEST(SdlInput, MouseButtons) {
    EXPECT_EQ(ButtonFor(SDL_BUTTON_LEFT), LeftButton);
    EXPECT_EQ(ButtonFor(SDL_BUTTON_RIGHT), RightButton);
    EXPECT_EQ(ButtonFor(SDL_BUTTON_MIDDLE), MiddleButton);
    EXPECT_EQ(ButtonFor(SDL_BUTTON_X1), 0);
    EXPECT_EQ(HeldButtonsFor(0), 0);
    EXPECT_EQ(HeldButtonsFor(SDL_BUTTON_LMASK | SDL_BUTTON_RMASK), LeftButton | RightButton);
    EXPECT_EQ(HeldButtonsFor(SDL_BUTTON_MMASK | SDL_BUTTON_X2MASK), MiddleButton);
}

// Enter, Backspace, Escape and Tab type their ASCII control character; other keys, Delete and
// letters among them, give 0 here.
TEST(SdlInput, KeysThatTypeAControlCharacter) {
    EXPECT_EQ(ControlCharFor(VK_RETURN), 13);
    EXPECT_EQ(ControlCharFor(VK_BACK), 8);
    EXPECT_EQ(ControlCharFor(VK_ESCAPE), 27);
    EXPECT_EQ(ControlCharFor(VK_TAB), 9);
    EXPECT_EQ(ControlCharFor(VK_DELETE), 0);
    EXPECT_EQ(ControlCharFor(VK_A), 0);
}

// Each sequence becomes one code point whatever its length: the second string holds a two-, a
// three- and a four-byte sequence and gives three values, and empty text gives none.
TEST(SdlInput, TypedTextGivesOneCodePointPerCharacter) {
    using V = std::vector<int32_t>;
    EXPECT_EQ(DecodeUtf8("aZ"), (V{'a', 'Z'}));
    EXPECT_EQ(DecodeUtf8("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), (V{0xE9, 0x20AC, 0x1F600})); // é € 😀
    EXPECT_EQ(DecodeUtf8(""), V{});
}

// Each byte that cannot be part of a valid sequence becomes its own U+FFFD, and decoding resumes
// at the next byte. So the overlong, surrogate and out-of-range sequences give as many
// replacements as they have bytes, while a truncated lead at the end gives one.
TEST(SdlInput, MalformedTextBecomesReplacementCharacters) {
    using V = std::vector<int32_t>;
    EXPECT_EQ(DecodeUtf8("\x80x"), (V{0xFFFD, 'x'}));                               // stray continuation byte
    EXPECT_EQ(DecodeUtf8("\xC3"), (V{0xFFFD}));                                     // cut short
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (V{0xFFFD, 0xFFFD}));                         // overlong '/'
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), (V{0xFFFD, 0xFFFD, 0xFFFD}));             // surrogate
    EXPECT_EQ(DecodeUtf8("\xF4\x90\x80\x80"), (V{0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD})); // above U+10FFFF
}

} // namespace
} // namespace quonder
