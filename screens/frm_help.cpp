// The help screen's design and handlers.
#include "screens/frm_help.h"

#include "assets/pictures.h"
#include "screens/app.h"
#include "screens/screen_chrome.h"

namespace quonder {

const char* const AimText =
    "The aim of the game is to create sets of similar blorts. As the pieces fall in, you can rotate "
    "them round, in order to decide what position you want them in. If at any point you create a "
    "set, (either horizontally, vertically or diagonally), which consists of at least 3 of the same "
    "coloured Quonder then they will vanish, causing anything above them to drop down.\r\n\r\n"
    "As you will see whilst playing the game some of the pieces have special effects, to find out "
    "what these are see the pieces page of this help section.";

frmHelp::frmHelp(quonder::App& program) : Form(program.application), program_(program) {
    Load = [this] { Form_Load(); };
    KeyDown = [this](int16_t KeyCode, int16_t Shift) { Form_KeyDown(KeyCode, Shift); };
    MouseDown = [this](int16_t Button, int16_t Shift, int X, int Y) { Form_MouseDown(Button, Shift, X, Y); };
    MouseMove = [this](int16_t Button, int16_t Shift, int X, int Y) { Form_MouseMove(Button, Shift, X, Y); };
    // Each of the three label buttons turns itself yellow when the mouse is over it;
    // Form_MouseMove turns all three white again, so only the button under the pointer stays lit.
    for (Label* button : {&Label4, &Label5, &lblOk})
        button->MouseMove = [button](int16_t, int16_t, int, int) { LightUp(*button); };
    Label4.Click = [this] { Label4_Click(); };
    Label5.Click = [this] { Label5_Click(); };
    lblOk.Click = [this] { lblOk_Click(); };
}

void frmHelp::Design() {
    // Key preview is on, so Form_KeyDown gets Escape first, whichever control has the focus.
    DesignScreen(*this, LoadPicture(BuiltInPicture::HelpBackground), true);

    DesignLabel(Label4, {64, 24, 145, 33}, "Aim", Sans(13.5, true), Alignment::Center);
    DesignLabel(Label5, {257, 24, 144, 33}, "Pieces", Sans(13.5, true), Alignment::Center);

    frameAim.Move(24, 72, 422, 457);
    frameAim.BackColor = PanelBlack;
    // Placed inside frameAim, so these coordinates are measured from the frame's corner, not the
    // window's.
    DesignLabel(lblBob, {0, 48, 417, 33}, "Aim", Sans(13.5, true, true), Alignment::Center);
    DesignLabel(Label2, {24, 80, 373, 345}, "", Sans(12, true), Alignment::Center);

    // Laid out beside the window, out of the way of the Aim page; the load puts it over it.
    framePieces.Move(ScreenWidth, 72, 422, 457);
    framePieces.BackColor = PanelBlack;
    // Hidden until the Pieces tab is clicked.
    framePieces.Visible = false;
    DesignLabel(Label8, {0, 15, 425, 30}, "Normal Pieces", Sans(18, true, true), Alignment::Center);
    Image1.Move(32, 55, 58, 87);
    Image1.Picture = LoadPicture(BuiltInPicture::HelpNormalPieces);
    DesignLabel(Label12, {120, 56, 273, 88},
                "These are the pieces that you will see the most during the game. They simply need to be "
                "placed together in sets of 3 or more.",
                Sans(12), Alignment::Left);
    DesignLabel(Label9, {0, 152, 425, 33}, "Specials", Sans(18, true, true), Alignment::Center);
    // The three specials share one layout: icons at tops 184, 272 and 360, 88 pixels apart, each
    // title 3 pixels below its icon and each description 35 pixels below it.
    Image3.Move(32, 184, 29, 29);
    Image3.Picture = LoadPicture(BuiltInPicture::HelpColourGenocide);
    DesignLabel(Label3, {72, 187, 313, 33}, "Colour Genocide", Sans(13.5), Alignment::Left);
    DesignLabel(Label1, {32, 219, 361, 41},
                "This piece will remove all pieces the same colour as the piece that it lands on-top of. ",
                Sans(12), Alignment::Left);
    Image4.Move(32, 272, 29, 29);
    Image4.Picture = LoadPicture(BuiltInPicture::HelpColumnBuster);
    DesignLabel(Label10, {72, 275, 257, 33}, "Column Buster", Sans(13.5), Alignment::Left);
    DesignLabel(Label6, {32, 307, 361, 41},
                "This piece will remove anything in the column below its current position.", Sans(12),
                Alignment::Left);
    Image2.Move(32, 360, 29, 29);
    Image2.Picture = LoadPicture(BuiltInPicture::HelpRowEater);
    DesignLabel(Label11, {72, 363, 281, 33}, "Row Eater", Sans(13.5), Alignment::Left);
    DesignLabel(Label7, {32, 395, 361, 41},
                "This piece will remove all pieces in the same row as it, both to the left and right.",
                Sans(12), Alignment::Left);

    DesignOkButton(lblOk);
}

// Each load recolours the Aim frame, sets the window's width, moves the Pieces frame in from
// beyond the right edge, and puts the Aim text into Label2, whose design caption is empty; which
// page shows is left as Design set it.
void frmHelp::Form_Load() {
    frameAim.BackColor = PanelBlack;
    Width = Twips(7050);
    framePieces.Left = Twips(360);
    Label2.Caption = AimText;
}

// Escape is the only key handled here; every other key does nothing.
void frmHelp::Form_KeyDown(int16_t KeyCode, int16_t) {
    if (KeyCode == VK_ESCAPE) BackToMenu();
}

// Any mouse button on the background starts a drag of the window.
void frmHelp::Form_MouseDown(int16_t, int16_t, int, int) {
    DragForm(*this);
}

void frmHelp::Form_MouseMove(int16_t, int16_t, int, int) {
    Dim({lblOk, Label4, Label5});
}

// Both pages stand in the same place after the load, so exactly one of them must be visible.
void frmHelp::Label4_Click() {
    frameAim.Visible = true;
    framePieces.Visible = false;
}

void frmHelp::Label5_Click() {
    frameAim.Visible = false;
    framePieces.Visible = true;
    // Repaints the window at once so the Pieces page appears without waiting for a later paint.
    Refresh();
}

void frmHelp::lblOk_Click() {
    BackToMenu();
}

// The menu must be shown first: ShowInPlaceOf reads this window's Left and Top, which have to
// still be valid, and only then is this screen unloaded.
void frmHelp::BackToMenu() {
    ShowInPlaceOf(program_.frmMenu, *this, PlaceOrder::TopThenLeft);
    Unload();
}

} // namespace quonder
