// The key configuration screen's design, its key editor and its way back to the menu.
#include "screens/frm_controls.h"

#include "assets/pictures.h"
#include "base/cp1252.h"
#include "base/utf8.h"
#include "screens/app.h"
#include "screens/dialog.h"
#include "screens/screen_chrome.h"

#include <charconv>

namespace quonder {

namespace {

constexpr Color Grey = Rgb(128, 128, 128); // the row and box that have the focus
constexpr int BoxCount = 4;

void Put(Control& c, Place p) {
    c.Move(p.left, p.top, p.width, p.height);
}

std::string Decimal(int16_t code) {
    return std::to_string(code);
}

} // namespace

// Parsing with from_chars, then requiring the whole text to be consumed, rejects trailing text.
// For example, "65" gives 65, while "65a", "-5", "065", "256" and "" all give 0.
int16_t TagKeyCode(const std::string& tag) {
    int value = 0;
    const char* end = tag.data() + tag.size();
    const auto [ptr, error] = std::from_chars(tag.data(), end, value);
    if (tag.empty() || error != std::errc() || ptr != end || tag[0] == '-') return 0;
    if (tag.size() > 1 && tag[0] == '0') return 0; // the conversion writes no leading zeros
    return value >= 1 && value <= 255 ? static_cast<int16_t>(value) : 0;
}

// The arrows and Space are named before any number is looked at, so their codes never show as a
// character. Any other valid code shows as the Windows-1252 character with that number: "65" shows
// "A". A tag that TagKeyCode rejects shows an empty box.
std::string KeyName(const std::string& tag) {
    if (tag == "38") return "Up Arrow";
    if (tag == "40") return "Down Arrow";
    if (tag == "37") return "Left Arrow";
    if (tag == "39") return "Right Arrow";
    if (tag == "32") return "Space Bar";
    const int16_t code = TagKeyCode(tag);
    if (code == 0) return "";
    std::string name;
    AppendUtf8(name, FromCp1252(static_cast<unsigned char>(code), Cp1252Undefined::C1Control));
    return name;
}

// Each toolkit event is bound to the handler of the same name. Key boxes report their index, 0 to
// 3, in the order Down, Rotate, Left, Right.
frmControls::frmControls(quonder::App& program) : Form(program.application), program_(program) {
    Load = [this] { Form_Load(); };
    KeyDown = [this](int16_t KeyCode, int16_t Shift) { Form_KeyDown(KeyCode, Shift); };
    MouseDown = [this](int16_t Button, int16_t Shift, int X, int Y) { Form_MouseDown(Button, Shift, X, Y); };
    MouseMove = [this](int16_t Button, int16_t Shift, int X, int Y) { Form_MouseMove(Button, Shift, X, Y); };
    lblOk.MouseMove = [this](int16_t Button, int16_t Shift, int X, int Y) {
        lblOk_MouseMove(Button, Shift, X, Y);
    };
    lblOk.Click = [this] { lblOk_Click(); };
    txtControl.GotFocus = [this](int Index) { txtControl_GotFocus(Index); };
    txtControl.LostFocus = [this](int Index) { txtControl_LostFocus(Index); };
    txtControl.KeyDown = [this](int Index, int16_t KeyCode, int16_t Shift) {
        txtControl_KeyDown(Index, KeyCode, Shift);
    };
    txtControl.KeyPress = [this](int Index, int32_t& KeyAscii) { txtControl_KeyPress(Index, KeyAscii); };
}

void frmControls::Design() {
    DesignScreen(*this, LoadPicture(BuiltInPicture::ControlsBackground), true);

    Put(Frame1, {24, 24, 422, 505});
    Frame1.BackColor = PanelBlack;

    DesignLabel(Label6, {0, 16, 417, 25}, "Fixed Controls:", Sans(12, true, true), Alignment::Center);
    DesignLabel(Label7, {24, 48, 385, 65},
                "These are a few of the important controls you may need, they cannot however be "
                "configured, and hence are always the same keys",
                Sans(12, true), Alignment::Center);
    DesignBox(Shape2, {40, 120, 209, 28}, ScreenGrey);
    DesignLabel(Label8, {48, Twips(1855), 121, 17}, "Pause", Sans(12, true), Alignment::Left);
    DesignBox(Shape5, {258, 120, 121, 28}, ScreenGrey);
    DesignLabel(Label10, {256, 123, 121, 17}, "P", Sans(12), Alignment::Center);
    DesignBox(Shape3, {40, 160, 209, 28}, ScreenGrey);
    DesignLabel(Label9, {48, 164, 129, 17}, "Main Menu", Sans(12, true), Alignment::Left);
    DesignBox(Shape4, {258, 160, 121, 28}, ScreenGrey);
    DesignLabel(Label11, {Twips(3940), 164, 113, 25}, "Escape", Sans(12), Alignment::Center);

    DesignLabel(Label5, {0, 216, 417, 25}, "Configurable Controls:", Sans(12, true, true), Alignment::Center);
    DesignLabel(Label12, {24, 248, 385, 65},
                "These controls can be changed to any of the letters/numbers on the keyboard (except P), "
                "aswell as the arrows keys, and spacebar.",
                Sans(12, true), Alignment::Center);

    // Row i sits 40 pixels below row i-1; for example, row 2 (Left) has its bar at top 325+80=405.
    // Shape1(i) is the row bar and Shape1(i+4) is the frame around key box i.
    Label* const captions[BoxCount] = {&Label1, &Label2, &Label3, &Label4};
    const char* const names[BoxCount] = {"Down:", "Rotate:", "Left:", "Right:"};
    for (int i = 0; i < BoxCount; ++i) {
        DesignBox(Shape1(i), {40, 325 + 40 * i, 209, 28}, ScreenGrey);
        DesignLabel(*captions[i], {48, 328 + 40 * i, 81, i == 3 ? 25 : 17}, names[i], Sans(12, true),
                    Alignment::Left);
        DesignBox(Shape1(i + 4), {258, 325 + 40 * i, 121, 28}, ScreenGrey);
        TextBox& box = txtControl(i);
        Put(box, {262, 328 + 40 * i, 113, 23});
        box.BackColor = ScreenGrey;
        box.ForeColor = ButtonWhite;
        box.Font = Sans(12);
        box.Alignment = Alignment::Center;
        box.Locked = true;
        // "0" means not set until Form_Load copies in the current bindings.
        box.Tag = "0";
        box.Text = "";
    }

    DesignOkButton(lblOk);
}

// The boxes' tags are working copies of the Module1 bindings. Module1 changes only through the
// "Save changes?" dialog when the screen closes.
void frmControls::Form_Load() {
    const Module1& m = program_.Module1;
    txtControl(0).Tag = Decimal(m.KeyMoveDown);
    txtControl(1).Tag = Decimal(m.KeyRotate);
    txtControl(2).Tag = Decimal(m.KeyMoveLeft);
    txtControl(3).Tag = Decimal(m.KeyMoveRight);
    ShowKeyNames();
    // The first box has the keyboard as the screen opens, so that the keys work at once.
    txtControl(0).SetFocus();
}

void frmControls::Form_KeyDown(int16_t KeyCode, int16_t) {
    // While a box is open, Escape belongs to that box, which closes it without leaving the screen.
    if (KeyCode == VK_ESCAPE && bEditing != True) CloseScreen();
}

void frmControls::Form_MouseDown(int16_t, int16_t, int, int) {
    DragForm(*this);
}

void frmControls::Form_MouseMove(int16_t, int16_t, int, int) {
    Dim({lblOk});
}

void frmControls::lblOk_MouseMove(int16_t, int16_t, int, int) {
    LightUp(lblOk);
}

void frmControls::lblOk_Click() {
    CloseScreen();
}

// Focus greys the row bar, the box and its frame together, so the focused row stands out from the
// ScreenGrey rows.
void frmControls::txtControl_GotFocus(int Index) {
    txtControl(Index).BackColor = Grey;
    Shape1(Index).BackColor = Grey;
    Shape1(Index + 4).BackColor = Grey;
}

void frmControls::txtControl_LostFocus(int Index) {
    txtControl(Index).BackColor = ScreenGrey;
    Shape1(Index + 4).BackColor = ScreenGrey;
    Shape1(Index).BackColor = ScreenGrey;
}

void frmControls::CloseBox(int Index) {
    txtControl(Index).BackColor = Grey;
    txtControl(Index).Locked = true;
    Shape1(Index + 4).BackStyle = vbOpaque;
}

// Enter and Escape are handled before a key is taken, so neither can ever be bound. Escape falls
// through to the locked branch, where it does nothing further.
void frmControls::txtControl_KeyDown(int Index, int16_t KeyCode, int16_t) {
    TextBox& box = txtControl(Index);
    if (KeyCode == VK_ESCAPE) {
        bEditing = False;
        CloseBox(Index);
    } else if (KeyCode == VK_RETURN) {
        box.Locked = false;
        box.BackColor = PanelBlack;
        Shape1(Index + 4).BackStyle = vbTransparent;
        bEditing = True;
        return;
    }
    // In a closed box, only the Up and Down arrows act, moving the focus between neighbouring
    // boxes and stopping at the first and last.
    if (box.Locked) {
        if (KeyCode == VK_DOWN && Index < BoxCount - 1) txtControl(Index + 1).SetFocus();
        if (KeyCode == VK_UP && Index > 0) txtControl(Index - 1).SetFocus();
        return;
    }
    // An open box takes the key. A code that is no key (outside 1-255) leaves it waiting.
    if (KeyCode < 1 || KeyCode > 255) return;
    // A key can belong to only one box: any box, this one included, that already holds the code is
    // cleared to "0". For example, if Rotate holds 38 and Up is pressed in the open Left box,
    // Rotate empties and Left gets "38"; CloseScreen then refuses to leave until Rotate is set
    // again.
    for (int i = 0; i < BoxCount; ++i)
        if (TagKeyCode(txtControl(i).Tag) == KeyCode) txtControl(i).Tag = "0";
    // P, which pauses, is refused: the box keeps its previous key but is still closed.
    if (KeyCode != VK_P) box.Tag = Decimal(KeyCode);
    ShowKeyNames();
    bChanged = True;
    bEditing = False;
    CloseBox(Index);
}

// Zeroing the character keeps typing out of the box's text, which changes only through
// ShowKeyNames.
void frmControls::txtControl_KeyPress(int, int32_t& KeyAscii) {
    KeyAscii = 0;
}

void frmControls::ShowKeyNames() {
    for (int i = 0; i < BoxCount; ++i)
        txtControl(i).Text = KeyName(txtControl(i).Tag);
}

void frmControls::CloseScreen() {
    Dim({lblOk});
    for (int i = 0; i < BoxCount; ++i) {
        // The first box with no key gets the focus and the screen stays open, so the menu is
        // reached only with all four keys set.
        if (TagKeyCode(txtControl(i).Tag) != 0) continue;
        ShowDialog(program_, dlgControlsNotSet);
        txtControl(i).SetFocus();
        return;
    }
    // The question is asked while this screen is still loaded, because a "Yes" reads the bindings
    // from these boxes' tags. The flag is then cleared whatever the answer.
    if (bChanged == True) ShowDialog(program_, dlgSaveControls);
    bChanged = False;
    ShowInPlaceOf(program_.frmMenu, *this, PlaceOrder::TopThenLeft);
    Unload();
}

} // namespace quonder
