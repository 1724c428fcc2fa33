// What a key press types: the one rule that the SDL desktop and the headless one both follow, so
// that a test on the headless desktop types what a player's keyboard types.
#pragma once

#include "toolkit/backend.h"
#include "toolkit/keys.h"

#include <cstdint>

namespace quonder {

// The character a key types whatever else is held, which desktops report as a key and not as
// text: Enter 13, Backspace 8, Escape 27, Tab 9. 0 for every other key.
constexpr int32_t ControlCharFor(int16_t keyCode) {
    switch (keyCode) {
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

// Whether the text of a key press (what the keyboard's layout gives for it: a letter, a digit,
// Space, punctuation) reaches the windows with this shift state: not with Ctrl held, which makes
// the key a shortcut. Alt does not stop it: the right Alt key is AltGr on many layouts, which
// types characters of its own.
constexpr bool TypesText(int16_t shift) {
    return (shift & CtrlMask) == 0;
}

} // namespace quonder
