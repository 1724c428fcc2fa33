// A new game on the play screen, and the set-up of the next level.
#include "screens/new_game.h"

#include "screens/app.h"
#include "screens/screen_chrome.h"

#include <cmath>
#include <limits>

namespace quonder {

namespace {

// The lowest row the next-level fill reaches up to, and the level from which it stops growing.
constexpr int HighestFillRow = 10;
constexpr int LevelOfTallestFill = 14;

} // namespace

int16_t EvenRoundedColour(double r) {
    const double x = r * 5 + 1;
    if (!(x >= 1)) return 1;
    if (!(x <= 6)) return 6;
    double whole = std::floor(x);
    const double rest = x - whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2) != 0)) whole += 1;
    return static_cast<int16_t>(whole);
}

void StartNewGame(App& app) {
    Module1& m = app.Module1;
    m.Board.fill(CellEmpty);
    m.Marks.fill(MarkNone);
    m.Score = 0;
    m.GameInProgress = True;
    ShowInPlaceOf(app.frmGame, app.frmMenu, PlaceOrder::LeftThenTop);
    app.frmGame.Enabled = true; // a finished game left on the screen plays again
    app.frmGame.Timer1.Enabled = true;
    app.frmMenu.lblContinue.Enabled = true;
    app.frmMenu.Hide();
}

void LevelCompleteKeyDown(App& app, int16_t KeyCode) {
    if (KeyCode != VK_SPACE) return;
    Module1& m = app.Module1;
    frmGame& game = app.frmGame;
    // The level stops at the largest the game can count.
    if (m.Level < std::numeric_limits<int16_t>::max()) ++m.Level;
    game.lblLevel.Caption = std::to_string(m.Level);

    const int top = m.Level > LevelOfTallestFill ? HighestFillRow : BoardRows - m.Level;
    for (int row = BoardRows; row >= top; --row)
        for (int col = 1; col <= BoardCols; ++col)
            m.Board(row, col) = EvenRoundedColour(game.Random().next());

    if (m.Level % 3 == 0 && game.Timer1.Interval > 100) game.Timer1.Interval = game.Timer1.Interval - 10;
    game.Timer1.Enabled = true;
    app.frmdialog.Unload();
}

} // namespace quonder
