// What every screen shares: its size, background, lettering, labels and boxes, being dragged by
// its background, label buttons that light up under the mouse, and one screen taking another's place.
#pragma once

#include "assets/built_in_pictures.h"
#include "toolkit/toolkit.h"

#include <functional>
#include <initializer_list>

namespace quonder {

// Label-button colours: under the mouse, and once the mouse has moved on over the surface beneath.
constexpr Color ButtonYellow = Rgb(255, 255, 0);
constexpr Color ButtonWhite = Rgb(255, 255, 255);
// Behind every screen's background picture.
constexpr Color ScreenGrey = Rgb(64, 64, 64);
// Behind the screens' framed panels and the dialog.
constexpr Color PanelBlack = Rgb(0, 0, 0);
// The outline of the screens' boxes.
constexpr Color OutlineGrey = Rgb(128, 128, 128);

// A screen's own design: the screens' size, `background` over ScreenGrey, and whether its keys
// reach it before its text boxes.
void DesignScreen(Form& screen, PictureHandle background, bool keyPreview);

// A built-in picture, unpacked from the program, as the screens show it.
PictureHandle LoadPicture(BuiltInPicture which);

// The typeface the screens are lettered in.
inline Font Sans(double points, bool bold = false, bool underline = false) {
    return Font{"MS Sans Serif", points, bold, underline};
}

// Where a control stands on its screen, in pixels.
struct Place {
    int left, top, width, height;
};

// A label as the screens design it: placed, captioned, lettered and aligned, in `colour`.
void DesignLabel(Label& l, Place p, const char* caption, Font font, Alignment alignment,
                 Color colour = ButtonWhite);

// A box filled with `fill` and outlined one pixel wide in grey, as behind the screens' rows and
// label buttons.
void DesignBox(Shape& box, Place p, Color fill);

// The "Ok" label button at the foot of a screen, which leads back to the menu.
void DesignOkButton(Label& ok);

// Lets the player move the window by dragging: it follows the pointer until the button is
// released. Called from a screen's own mouse-down handler, whatever the button.
void DragForm(Form& Frm);

// The mouse is over a label button.
inline void LightUp(Label& button) {
    button.ForeColor = ButtonYellow;
}

// The mouse is over the surface that holds these buttons: each turns white, in the order given.
void Dim(std::initializer_list<std::reference_wrapper<Label>> buttons);

// The order in which a screen taking another's place copies its position.
enum class PlaceOrder { LeftThenTop, TopThenLeft };

// Shows `target` (not modally; loading it first if needed) and puts it exactly where `place`
// stands. The screen being left then hides or unloads itself.
void ShowInPlaceOf(Form& target, const Form& place, PlaceOrder order);

} // namespace quonder
