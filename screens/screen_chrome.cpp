// Screen design, dragging, label-button colours and screen switching, shared by every screen.
#include "screens/screen_chrome.h"

#include "assets/pictures.h"

#include <utility>

namespace quonder {

// Every screen gets the same size and grey backing; only the picture and the key preview differ.
void DesignScreen(Form& screen, PictureHandle background, bool keyPreview) {
    screen.Width = ScreenWidth;
    screen.Height = ScreenHeight;
    screen.BackColor = ScreenGrey;
    screen.Picture = std::move(background);
    screen.KeyPreview = keyPreview;
}

PictureHandle LoadPicture(BuiltInPicture which) {
    // Keeps only the picture and drops the alpha data, unlike the menu icon, which uses it.
    return MakePicture(LoadBuiltInPicture(which).picture);
}

void DesignLabel(Label& l, Place p, const char* caption, Font font, Alignment alignment, Color colour) {
    l.Move(p.left, p.top, p.width, p.height);
    l.Caption = caption;
    l.Font = std::move(font);
    l.Alignment = alignment;
    l.ForeColor = colour;
}

void DesignBox(Shape& box, Place p, Color fill) {
    box.Move(p.left, p.top, p.width, p.height);
    box.BackStyle = vbOpaque;
    box.BackColor = fill;
    box.BorderColor = OutlineGrey;
    box.BorderWidth = 1;
}

void DesignOkButton(Label& ok) {
    DesignLabel(ok, {176, 552, 129, 25}, "Ok", Sans(13.5, true), Alignment::Center, vbHighlightText);
}

void DragForm(Form& Frm) {
    // The mouse capture is released first, then the window is told a left button went down on its
    // caption, so the system moves it as if dragged by its title bar.
    ReleaseCapture(Frm.App());
    SendMessageA(Frm.App(), Frm.hWnd(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

void Dim(std::initializer_list<std::reference_wrapper<Label>> buttons) {
    for (Label& button : buttons)
        button.ForeColor = ButtonWhite;
}

void ShowInPlaceOf(Form& target, const Form& place, PlaceOrder order) {
    // The target is shown first and placed afterwards; the two orders set the same final position,
    // only one edge before the other.
    target.Show();
    const int left = place.Left, top = place.Top;
    if (order == PlaceOrder::LeftThenTop) {
        target.Left = left;
        target.Top = top;
    } else {
        target.Top = top;
        target.Left = left;
    }
}

} // namespace quonder
