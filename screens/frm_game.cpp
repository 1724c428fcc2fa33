// The play screen's design, its load, the game tick with the level-complete and game-over
// flows, and the keys.
#include "screens/frm_game.h"

#include "assets/pictures.h"
#include "highscores/top_scores.h"
#include "screens/app.h"
#include "screens/dialog.h"
#include "screens/new_game.h"
#include "screens/screen_chrome.h"

namespace quonder {

namespace {

void DesignPicture(PictureBox& p, int left, int top, int width, int height, const PictureHandle& picture) {
    p.Move(left, top, width, height);
    p.Picture = picture;
}

// A label in the column beside the well: centred, white, bold.
void DesignSideLabel(Label& l, const char* caption, int top, int height, const char* font) {
    DesignLabel(l, {344, top, 113, height}, caption, Font{font, 12, true}, Alignment::Center);
}

} // namespace

double LoadRandom::next() {
    return source_ ? source_->next() : 0.0;
}

frmGame::frmGame(quonder::App& program)
    : Form(program.application), program_(program), randomFactory_(program.GameRandom),
      rules_(program.Module1, random_, *this) {
    if (!randomFactory_) randomFactory_ = [] { return std::make_unique<ClockRandom>(); };
    Load = [this] { Form_Load(); };
    KeyDown = [this](int16_t KeyCode, int16_t Shift) { Form_KeyDown(KeyCode, Shift); };
    MouseDown = [this](int16_t Button, int16_t Shift, int X, int Y) { Form_MouseDown(Button, Shift, X, Y); };
    Timer1.Tick = [this] { Timer1_Timer(); };
}

void frmGame::Design() {
    if (!pictures_.background)
        pictures_ =
            Pictures{LoadPicture(BuiltInPicture::GameBackground), LoadPicture(BuiltInPicture::EmptyWell),
                     LoadPicture(BuiltInPicture::NextBox), LoadPicture(BuiltInPicture::WellTiles),
                     LoadPicture(BuiltInPicture::PreviewTiles)};
    Width = 606; // the load narrows it to 470, hiding the drawing's sources
    Height = ScreenHeight;
    BackColor = ScreenGrey;
    Picture = pictures_.background;
    KeyPreview = true;

    DesignPicture(Picture2, 10, 10, 319, 580, pictures_.emptyWell);
    DesignPicture(picNextPiece, 388, 40, 29, 87, pictures_.nextBox);
    picNextPiece.BackColor = Rgb(0, 0, 0);
    DesignSideLabel(Label1, "Next Piece:", 16, 25, "Arial");
    DesignSideLabel(Label3, "Level:", 480, 17, "Arial");
    DesignSideLabel(lblLevel, "1", 504, 17, "Arial");
    DesignSideLabel(Label2, "Score:", 536, 17, "Arial");
    DesignSideLabel(lblScore, "0", 560, 17, "MS Sans Serif");
    DesignPicture(Picture3, 480, 8, 319, 580, pictures_.emptyWell);
    DesignPicture(Picture1, 480, 40, 116, 116, pictures_.wellTiles);
    DesignPicture(Picture4, 480, 160, 116, 116, pictures_.previewTiles);
    Timer1.Interval = 250;
    Timer1.Enabled = false;
}

void frmGame::Form_Load() {
    Module1& m = program_.Module1;
    drawing_ = false;
    Width = ScreenWidth;
    random_.Reseed(randomFactory_());
    m.Level = 1;
    m.Score = 0;
    for (int i = 1; i <= 3; ++i)
        m.NextPiece(i) = EvenRoundedColour(random_.next());
    rules_.NewPiece();
    Timer1.Enabled = true;
    TileXY = TileXYPositions;
    drawing_ = true;
}

void frmGame::Form_KeyDown(int16_t KeyCode, int16_t Shift) {
    // A finished game stays as it ended: no key restarts its fall, which would end it and enter
    // its result again. Escape still leads back to the menu.
    if (!program_.Module1.GameInProgress) {
        if (KeyCode == VK_ESCAPE) LeaveForMenu();
        return;
    }

    rules_.RotateKey(KeyCode);

    // P pauses a running fall; every other key, and P while paused, lets it run.
    if (KeyCode == VK_P && Timer1.Enabled)
        Timer1.Enabled = false;
    else
        Timer1.Enabled = true;

    rules_.MoveDownKey(KeyCode, Shift);

    // A sideways move draws nothing; Escape leaves; anything else redraws the well.
    if (rules_.SidewaysKey(KeyCode)) return;
    if (KeyCode == VK_ESCAPE)
        LeaveForMenu();
    else
        DrawBoard();
}

void frmGame::LeaveForMenu() {
    ShowInPlaceOf(program_.frmMenu, *this, PlaceOrder::LeftThenTop);
    Hide();
    Timer1.Enabled = false;
    DrawBoard();
}

void frmGame::Form_MouseDown(int16_t, int16_t, int, int) {
    DragForm(*this);
}

void frmGame::Timer1_Timer() {
    switch (rules_.Tick()) {
    case TickEnd::LevelComplete:
        LevelComplete();
        return;
    case TickEnd::GameOver:
        GameOver();
        return;
    case TickEnd::Continue:
        return;
    }
}

void frmGame::LevelComplete() {
    Timer1.Enabled = false;
    ShowDialog(program_, dlgLevelComplete);
}

void frmGame::GameOver() {
    Module1& m = program_.Module1;
    Timer1.Enabled = false;
    program_.frmMenu.lblContinue.Enabled = false;
    m.GameInProgress = False;
    if (IsNewHighScore(m, program_.TopScoresFile)) {
        m.NewHighScore = True;
        // The high-score screen takes the name; the play screen stays loaded and shown beneath it,
        // finished: a press on it brings back the screen in front of it, until a new game.
        Enabled = false;
        ShowInPlaceOf(program_.frmHighScores, *this, PlaceOrder::LeftThenTop);
        return;
    }
    ShowDialog(program_, dlgGameOver);
    m.Score = 0;
    ShowInPlaceOf(program_.frmMenu, *this, PlaceOrder::LeftThenTop);
    Unload();
}

void frmGame::DrawBoard() {
    if (!drawing_) return;
    quonder::DrawBoard(program_.Module1, TileXY,
                       BoardPictures{Picture2.hDC(), picNextPiece.hDC(), Picture1.Image(), Picture3.Image(),
                                     Picture4.Image()});
}

void frmGame::Pause(int ms) {
    App().Sleep(static_cast<uint32_t>(ms));
}

} // namespace quonder
