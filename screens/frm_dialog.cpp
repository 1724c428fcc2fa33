// The dialog window's design (laid out in twips) and handlers, and the two procedures that open
// it: ShowDialog and AskYesNo.
#include "screens/frm_dialog.h"

#include "screens/app.h"
#include "screens/dialog.h"
#include "screens/new_game.h"
#include "screens/screen_chrome.h"

#include <array>
#include <cstddef>

namespace quonder {

namespace {

const Font DialogFont{"MS Sans Serif", 13.5, true};

// Left, Top, Width, Height in twips.
template <class C> void PlaceInTwips(C& c, int left, int top, int width, int height) {
    c.Move(Twips(left), Twips(top), Twips(width), Twips(height));
}

void DesignFrame(Frame& frame, Shape& outline, int top, int width, int height) {
    PlaceInTwips(frame, 0, top, width, height);
    frame.BackColor = PanelBlack;
    PlaceInTwips(outline, 0, 0, width, height);
    outline.BorderColor = OutlineGrey;
    outline.BorderWidth = 3;
}

// "Yes" to "Save changes?": the tags of the key configuration screen's four boxes, which is open
// at that moment, become the bindings, in this order: Down, Rotate, Left, Right. The screen only
// ever leaves key codes there; should a tag hold anything else, all four bindings stay as they were
// rather than one key going missing.
void StoreKeyBindings(App& app) {
    frmControls& screen = app.frmControls;
    if (!screen.IsLoaded()) return;
    std::array<int16_t, 4> codes{};
    for (int i = 0; i < 4; ++i) {
        codes[static_cast<std::size_t>(i)] = TagKeyCode(screen.txtControl(i).Tag);
        if (codes[static_cast<std::size_t>(i)] == 0) return;
    }
    Module1& m = app.Module1;
    m.KeyMoveDown = codes[0];
    m.KeyRotate = codes[1];
    m.KeyMoveLeft = codes[2];
    m.KeyMoveRight = codes[3];
}

void DesignText(Label& text, const char* caption, int left, int top, int width, int height) {
    DesignLabel(text, {Twips(left), Twips(top), Twips(width), Twips(height)}, caption, DialogFont,
                Alignment::Center);
}

// A label button on its box: the box is 540 twips high, with the label's Left and Width.
void DesignButton(Label& button, Shape& box, const char* caption, int left, int top, int boxTop) {
    DesignText(button, caption, left, top, 2415, 375);
    DesignBox(box, {Twips(left), Twips(boxTop), Twips(2415), Twips(540)}, PanelBlack);
}

// The dialog opens centred on the window that asked, or on the screen when none is shown.
void CentreOnOwner(frmdialog& dialog, Form* owner) {
    if (owner == nullptr || owner == &dialog) return;
    dialog.Left = owner->Left + (owner->Width - dialog.Width) / 2;
    dialog.Top = owner->Top + (owner->Height - dialog.Height) / 2;
}

// Sizes the dialog to `frame`, which stands at its top-left corner, and shows it modally.
void ShowFrame(App& app, Frame& frame) {
    frmdialog& dialog = app.frmdialog;
    Form* owner = app.application.ActiveForm();
    dialog.Width = frame.Width;
    dialog.Height = frame.Height;
    frame.Visible = true;
    CentreOnOwner(dialog, owner);
    dialog.Show(vbModal);
}

} // namespace

frmdialog::frmdialog(quonder::App& program) : Form(program.application), program_(program) {
    Shape1.Design(1, frameSetControls);
    KeyDown = [this](int16_t KeyCode, int16_t Shift) { Form_KeyDown(KeyCode, Shift); };
    CloseRequest = [this] { Form_CloseRequest(); };
    frameSetControls.MouseMove = [this](int16_t, int16_t, int, int) { frameSetControls_MouseMove(); };
    frameYesNo.MouseMove = [this](int16_t, int16_t, int, int) { frameYesNo_MouseMove(); };
    lblNo.Click = [this] { lblNo_Click(); };
    lblNo.MouseMove = [this](int16_t, int16_t, int, int) { lblNo_MouseMove(); };
    lblOk.Click = [this] { lblOk_Click(); };
    lblOk.MouseMove = [this](int16_t, int16_t, int, int) { lblOk_MouseMove(); };
    lblYes.Click = [this] { lblYes_Click(); };
    lblYes.MouseMove = [this](int16_t, int16_t, int, int) { lblYes_MouseMove(); };
}

void frmdialog::Design() {
    // Every use sets the size; this one shows all four frames, one below another.
    Width = Twips(5775);
    Height = Twips(8055);
    BackColor = PanelBlack;

    DesignFrame(frameLevelComplete, Shape4, 0, 5415, 1335);
    DesignText(Label1, "Congratulations, Level Complete (Press Spacebar to continue)", 240, 285, 4935, 735);

    DesignFrame(frameGameOver, Shape3, 1560, 5415, 1335);
    DesignText(Label2, "Game Over", 0, 280, 5415, 375);
    DesignText(Label3, "(Press Spacebar to continue)", 0, 630, 5415, 435);

    DesignFrame(frameYesNo, Shape2, 3120, 5775, 1935);
    DesignText(lblText, "", 0, 360, 5775, 375);
    DesignButton(lblYes, Shape1(4), "Yes", 360, 1280, 1200);
    DesignButton(lblNo, Shape1(0), "No", 3000, 1280, 1200);

    DesignFrame(frameSetControls, Shape5, 5760, 5415, 2295);
    DesignText(Label4, "One of the controls is not set, all controls must be chosen to continue", 720, 285,
               4095, 1095);
    DesignButton(lblOk, Shape1(1), "Ok", 1570, 1635, 1560);
    lblOk.ZOrder(0); // its box joins the frame after it
}

void frmdialog::Form_KeyDown(int16_t KeyCode, int16_t) {
    switch (program_.Module1.DialogKind) {
    case dlgLevelComplete:
        LevelCompleteKeyDown(program_, KeyCode);
        break;
    case dlgGameOver:
        GameOverKeyDown(KeyCode);
        break;
    default:
        break;
    }
}

// The desktop's close request: the notice or question answers as its own way out does.
void frmdialog::Form_CloseRequest() {
    switch (program_.Module1.DialogKind) {
    case dlgLevelComplete:
    case dlgGameOver:
        Form_KeyDown(VK_SPACE, 0);
        break;
    case dlgControlsNotSet:
        lblOk_Click();
        break;
    default: // the questions
        lblNo_Click();
        break;
    }
}

void frmdialog::GameOverKeyDown(int16_t KeyCode) {
    if (KeyCode != VK_SPACE) return;
    Unload();
    ShowInPlaceOf(program_.frmMenu, program_.frmGame, PlaceOrder::TopThenLeft);
}

void frmdialog::frameSetControls_MouseMove() {
    Dim({lblOk});
}

void frmdialog::frameYesNo_MouseMove() {
    Dim({lblNo, lblYes});
}

void frmdialog::lblNo_Click() {
    program_.Module1.DialogAnswer = ansNo;
    Unload();
}

void frmdialog::lblNo_MouseMove() {
    LightUp(lblNo);
    Dim({lblYes});
}

void frmdialog::lblOk_Click() {
    Unload();
}

void frmdialog::lblOk_MouseMove() {
    LightUp(lblOk);
}

void frmdialog::lblYes_Click() {
    program_.Module1.DialogAnswer = ansYes;
    Unload();
}

void frmdialog::lblYes_MouseMove() {
    LightUp(lblYes);
    Dim({lblNo});
}

void ShowDialog(App& app, int32_t kind) {
    Module1& m = app.Module1;
    m.DialogKind = kind;
    frmdialog& dialog = app.frmdialog;
    switch (kind) {
    case dlgLevelComplete:
        ShowFrame(app, dialog.frameLevelComplete);
        break;
    case dlgGameOver:
        dialog.frameGameOver.Top = 0;
        ShowFrame(app, dialog.frameGameOver);
        break;
    case dlgConfirmExit:
        AskYesNo(app, "Game in progress, exit anyway?");
        if (m.DialogAnswer == ansYes) app.UnloadAllAndEnd();
        break;
    case dlgConfirmNewGame:
        AskYesNo(app, "Game in progress, start new anyway?");
        if (m.DialogAnswer == ansYes) StartNewGame(app);
        break;
    case dlgSaveControls:
        AskYesNo(app, "Save changes?");
        if (m.DialogAnswer == ansYes) StoreKeyBindings(app);
        break;
    case dlgControlsNotSet:
        dialog.frameSetControls.Top = 0;
        ShowFrame(app, dialog.frameSetControls);
        break;
    default:
        break;
    }
}

void AskYesNo(App& app, const std::string& text) {
    frmdialog& dialog = app.frmdialog;
    Form* owner = app.application.ActiveForm();
    dialog.Width = dialog.frameYesNo.Width;
    dialog.Height = dialog.frameYesNo.Height;
    dialog.lblText.Caption = text;
    dialog.frameYesNo.Left = 0;
    dialog.frameYesNo.Top = 0;
    CentreOnOwner(dialog, owner);
    dialog.Show(vbModal);
}

} // namespace quonder
