// The main menu's design and handlers.
#include "screens/frm_menu.h"

#include "assets/pictures.h"
#include "screens/app.h"
#include "screens/dialog.h"
#include "screens/new_game.h"
#include "screens/screen_chrome.h"

#include <cstddef>

namespace quonder {

namespace {

// The window icon: the built-in icon with its clear pixels marked as such.
PictureHandle MenuIcon() {
    PictureWithAlpha built = LoadBuiltInPicture(BuiltInPicture::WindowIcon);
    Surface& icon = built.picture;
    const std::vector<uint8_t>& alpha = built.alpha;
    // The loop stops at the shorter of the two arrays, so pixels beyond the end of the alpha data
    // stay opaque; an alpha of 127 makes its pixel transparent, while 128 keeps it.
    for (std::size_t i = 0; i < icon.pixels.size() && i < alpha.size(); ++i)
        if (alpha[i] < 128) icon.pixels[i] = IconTransparent;
    return MakePicture(std::move(icon));
}

// A menu item: a bold, centred label button in the column of items.
void DesignItem(Label& item, const char* caption, int top) {
    // Every item shares x 317 and a 129 by 25 size; the callers space them 48 pixels apart, from
    // 314 down to 554.
    DesignLabel(item, {317, top, 129, 25}, caption, Sans(12, true), Alignment::Center, vbHighlightText);
}

} // namespace

frmMenu::frmMenu(quonder::App& program) : Form(program.application), program_(program) {
    Load = [this] { Form_Load(); };
    MouseDown = [this](int16_t Button, int16_t Shift, int X, int Y) { Form_MouseDown(Button, Shift, X, Y); };
    MouseMove = [this](int16_t Button, int16_t Shift, int X, int Y) { Form_MouseMove(Button, Shift, X, Y); };
    for (Label* item :
         {&lblContinue, &lblNewGame, &lblHighScores, &lblInstructions, &lblOptions, &lblExit, &lblCredits})
        item->MouseMove = [item](int16_t, int16_t, int, int) { LightUp(*item); };
    lblContinue.Click = [this] { lblContinue_Click(); };
    lblNewGame.Click = [this] { lblNewGame_Click(); };
    lblHighScores.Click = [this] { lblHighScores_Click(); };
    lblInstructions.Click = [this] { lblInstructions_Click(); };
    lblOptions.Click = [this] { lblOptions_Click(); };
    lblCredits.Click = [this] { lblCredits_Click(); };
    lblExit.Click = [this] { lblExit_Click(); };
}

void frmMenu::Design() {
    // Key preview is off: the menu has no key handler and is worked only with the mouse.
    DesignScreen(*this, LoadPicture(BuiltInPicture::MenuBackground), false);
    Icon = MenuIcon();

    DesignItem(lblContinue, "Continue Game", 314);
    DesignItem(lblNewGame, "New Game", 362);
    DesignItem(lblHighScores, "High Scores", 410);
    DesignItem(lblInstructions, "Instructions", 458);
    DesignItem(lblOptions, "Options", 506);
    DesignItem(lblExit, "Exit", 554);
    DesignLabel(lblCredits, {424, 18, 25, 25}, "?", Sans(13.5, true), Alignment::Center);
    // Stays disabled until StartNewGame turns it on, so there is nothing to continue before a
    // first game.
    lblContinue.Enabled = false;
}

// Puts the four key bindings back to the arrow keys whenever the menu loads, replacing any
// bindings set before.
void frmMenu::Form_Load() {
    Module1& m = program_.Module1;
    m.KeyMoveLeft = VK_LEFT;
    m.KeyMoveRight = VK_RIGHT;
    m.KeyRotate = VK_UP;
    m.KeyMoveDown = VK_DOWN;
}

void frmMenu::Form_MouseDown(int16_t, int16_t, int, int) {
    DragForm(*this);
}

void frmMenu::Form_MouseMove(int16_t, int16_t, int, int) {
    Dim({lblNewGame, lblExit, lblHighScores, lblInstructions, lblOptions, lblContinue, lblCredits});
}

// The fall timer was stopped when the game left for the menu, so it is started again here before
// the menu hides.
void frmMenu::lblContinue_Click() {
    frmGame& game = program_.frmGame;
    ShowInPlaceOf(game, *this, PlaceOrder::LeftThenTop);
    game.Timer1.Enabled = true;
    Hide();
}

// With a game in progress, a confirmation dialog comes first; otherwise a new game starts straight
// away.
void frmMenu::lblNewGame_Click() {
    if (program_.Module1.GameInProgress)
        ShowDialog(program_, dlgConfirmNewGame);
    else
        StartNewGame(program_);
}

// The menu is hidden rather than unloaded, so it keeps its state, such as an enabled "Continue
// Game", until a screen puts it back in its own place.
void frmMenu::lblHighScores_Click() {
    ShowInPlaceOf(program_.frmHighScores, *this, PlaceOrder::TopThenLeft);
    Hide();
}

void frmMenu::lblInstructions_Click() {
    ShowInPlaceOf(program_.frmHelp, *this, PlaceOrder::TopThenLeft);
    Hide();
}

void frmMenu::lblOptions_Click() {
    ShowInPlaceOf(program_.frmControls, *this, PlaceOrder::TopThenLeft);
    Hide();
}

void frmMenu::lblCredits_Click() {
    ShowInPlaceOf(program_.frmCredits, *this, PlaceOrder::TopThenLeft);
    Hide();
}

void frmMenu::lblExit_Click() {
    // Whitens Exit first, so it does not stay lit while the confirmation dialog is up or as the
    // program ends.
    Dim({lblExit});
    if (program_.Module1.GameInProgress)
        ShowDialog(program_, dlgConfirmExit);
    else
        program_.UnloadAllAndEnd();
}

} // namespace quonder
