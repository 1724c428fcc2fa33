// How SDL2's key symbols, modifier states, mouse buttons and typed text become what the toolkit's
// handlers receive: Windows virtual-key codes, shift state bits, button numbers, code points.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace quonder {

// The virtual-key code of a key: by the character its symbol stands for where the desktop names
// keys that way (letters, digits, punctuation), else by the key's place on a US keyboard (so the
// top row of a French keyboard still gives '1'..'0', a Cyrillic one still 'A'..'Z'). 0 for keys
// that have no virtual-key code.
int16_t VirtualKeyFor(SDL_Keycode sym, SDL_Scancode scancode);

// ShiftMask | CtrlMask | AltMask from SDL's modifier state (either key of a pair counts).
int16_t ShiftStateFor(uint16_t mod);

// LeftButton, RightButton or MiddleButton for one of SDL's button numbers; 0 for the others.
int16_t ButtonFor(uint8_t sdlButton);

// The held buttons of an SDL button mask, as LeftButton | RightButton | MiddleButton.
int16_t HeldButtonsFor(uint32_t sdlMask);

// The code points of UTF-8 text; each byte that does not start a well-formed character becomes
// U+FFFD.
std::vector<int32_t> DecodeUtf8(std::string_view text);

} // namespace quonder
