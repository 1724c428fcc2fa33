// The high-score screen's design and handlers: the fifteen rows built at load, the name entry,
// and the way back to the menu.
#include "screens/frm_high_scores.h"

#include "assets/pictures.h"
#include "highscores/top_scores.h"
#include "screens/app.h"
#include "screens/score_format.h"
#include "screens/screen_chrome.h"

#include <string>

namespace quonder {

namespace {

constexpr int NameMaxLength = 12;

// A centred, white label in the screen's bold or plain lettering.
void DesignText(Label& l, Place p, const char* caption, double points, bool bold) {
    DesignLabel(l, p, caption, Sans(points, bold), Alignment::Center);
}

// A column: its heading box (element 0 of the box array) and its row template (element 0 of the
// text array), one above the other at the column's x and width.
void DesignColumn(ControlArray<Shape>& boxes, ControlArray<Label>& texts, int left, int width) {
    DesignBox(boxes(0), {left, 50, width, 23}, ScreenGrey);
    Label& text = texts(0);
    DesignText(text, {left, 53, width, 23}, "-", 9.75, true);
    text.Visible = false;
}

// Element i of an array: made from element 0, placed 5 pixels below element i-1, shown, and
// brought to the front.
template <class T> T& AddRow(ControlArray<T>& array, int i) {
    array.Load(i);
    T& element = array(i);
    element.Top = array(i - 1).Top + array(i - 1).Height + 5;
    element.Visible = true;
    return element;
}

} // namespace

frmHighScores::frmHighScores(quonder::App& program) : Form(program.application), program_(program) {
    Load = [this] { Form_Load(); };
    KeyDown = [this](int16_t KeyCode, int16_t Shift) { Form_KeyDown(KeyCode, Shift); };
    MouseDown = [this](int16_t Button, int16_t Shift, int X, int Y) { Form_MouseDown(Button, Shift, X, Y); };
    MouseMove = [this](int16_t Button, int16_t Shift, int X, int Y) { Form_MouseMove(Button, Shift, X, Y); };
    txtControl.KeyDown = [this](int16_t KeyCode, int16_t Shift) { txtControl_KeyDown(KeyCode, Shift); };
    lblOk.Click = [this] { lblOk_Click(); };
    lblOk.MouseMove = [this](int16_t, int16_t, int, int) { LightUp(lblOk); };
}

void frmHighScores::Design() {
    DesignScreen(*this, LoadPicture(BuiltInPicture::HighScoresBackground), true);

    DesignColumn(ShapePosBack, lblPosition, 48, 41);
    DesignColumn(ShapeNameBack, lblName, 96, 145);
    DesignColumn(ShapeScoreBack, lblScore, 248, 105);
    DesignColumn(ShapeLevelBack, lblLevel, 360, 65);
    DesignText(lblPositionHeading, {48, 51, 41, 23}, "Pos", 12, true);
    DesignText(Label2, {96, 51, 145, 23}, "Name", 12, true);
    DesignText(Label4, {248, 51, 105, 23}, "Score", 12, true);
    DesignText(Label3, {360, 51, 65, 23}, "Level", 12, true);

    DesignOkButton(lblOk);

    frameNewScore.Move(25, 24, 422, 505);
    frameNewScore.BackColor = PanelBlack;
    frameNewScore.Visible = false;
    DesignText(lblBob, {64, 112, 297, 65}, "Congratulations, You Set a New  High Score", 18, true);
    DesignText(Label5, {0, 208, 425, 25}, "Enter Name", 13.5, false);
    DesignBox(Shape1, {133, 240, 161, 36}, PanelBlack);
    txtControl.Move(137, 243, 152, 29);
    txtControl.Text = "";
    txtControl.Font = Sans(13.5, true);
    txtControl.BackColor = PanelBlack;
    txtControl.ForeColor = ButtonWhite;
    txtControl.Alignment = Alignment::Center;
    txtControl.MaxLength = NameMaxLength;
    DesignText(Label1, {0, 280, 425, 25}, "(12 Character Max)", 9.75, false);
}

void frmHighScores::Form_Load() {
    Module1& m = program_.Module1;
    frameNewScore.Left = 25;
    LoadScores(m, program_.TopScoresFile);
    if (m.NewHighScore) {
        frameNewScore.Visible = true;
        lblOk.Enabled = false;
    }
    for (int i = 1; i <= TopScoreCount; ++i) {
        for (ControlArray<Shape>* boxes : {&ShapePosBack, &ShapeNameBack, &ShapeScoreBack, &ShapeLevelBack})
            AddRow(*boxes, i).ZOrder(0);
        for (ControlArray<Label>* texts : {&lblPosition, &lblName, &lblScore, &lblLevel}) {
            Label& text = AddRow(*texts, i);
            if (texts == &lblPosition) text.Caption = std::to_string(i);
            text.ZOrder(0);
        }
    }
    // The frame is a window of its own on the desktop: the drawn boxes and labels never rise
    // above it, however far forward they are brought.
    frameNewScore.ZOrder(0);
    ShowScores();
    // The name box is the screen's only place for the keyboard: the player types at once.
    if (m.NewHighScore) txtControl.SetFocus();
}

void frmHighScores::ShowScores() {
    const Module1& m = program_.Module1;
    const std::string separator = DigitGroupSeparator();
    for (int i = 1; i <= TopScoreCount; ++i) {
        const TopScoreEntry& entry = m.TopScores(i);
        const bool empty = entry.Score == 0;
        lblName(i).Caption = empty ? "" : entry.Name;
        lblScore(i).Caption = empty ? "" : FormatScore(entry.Score, separator);
        lblLevel(i).Caption = empty ? "" : std::to_string(entry.Level);
    }
}

void frmHighScores::Form_KeyDown(int16_t KeyCode, int16_t) {
    if (KeyCode == VK_ESCAPE && !program_.Module1.NewHighScore) BackToMenu();
}

void frmHighScores::txtControl_KeyDown(int16_t KeyCode, int16_t) {
    if (KeyCode == VK_RETURN) SaveNewScore();
}

bool frmHighScores::SaveWaitingResult() {
    if (!IsLoaded() || !program_.Module1.NewHighScore) return false;
    SaveNewScore();
    return true;
}

void frmHighScores::SaveNewScore() {
    Module1& m = program_.Module1;
    frameNewScore.Visible = false;
    lblOk.Enabled = true;
    m.NewHighScore = False;
    // The result goes into the file as it is now (another copy of the game may have saved since),
    // and the screen shows the table as saved. A result that cannot be written anywhere stays in
    // the table on the screen; the game goes on without a word.
    SaveScores(m, program_.TopScoresFile, TopScoreEntry{txtControl.Text, m.Score, m.Level});
    ShowScores();
}

void frmHighScores::lblOk_Click() {
    BackToMenu();
}

void frmHighScores::Form_MouseDown(int16_t, int16_t, int, int) {
    DragForm(*this);
}

void frmHighScores::Form_MouseMove(int16_t, int16_t, int, int) {
    Dim({lblOk});
}

void frmHighScores::BackToMenu() {
    ShowInPlaceOf(program_.frmMenu, *this, PlaceOrder::TopThenLeft);
    Unload();
}

} // namespace quonder
