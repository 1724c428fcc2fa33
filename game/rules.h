// The game's rules without a window: the falling piece, the run search with its removal and
// scoring, and the special pieces, working on Module1 and reaching out only through two seams.
#pragma once

#include "state/module1.h"

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace quonder {

// Where the rules take their random numbers: each call gives the next value r, 0 <= r < 1.
class RandomSource {
  public:
    virtual ~RandomSource();
    virtual double next() = 0;
};

// A standard generator seeded from the clock when it is made; the play screen makes one at
// each of its loads.
class ClockRandom : public RandomSource {
  public:
    ClockRandom();
    double next() override;

  private:
    std::mt19937_64 engine_;
};

// What the rules need of the play screen: draw the well and the preview, repaint the window at
// once, block the one thread for a while, and show the score.
class BoardView {
  public:
    virtual ~BoardView();
    virtual void DrawBoard() = 0;
    virtual void Refresh() = 0;
    virtual void Pause(int ms) = 0;
    virtual void ShowScore(const std::string& text) = 0;
};

// The pause that ends each half of the removal step.
constexpr int RemovalPauseMs = 250;

// What a tick of the fall leaves the window to do.
enum class TickEnd {
    Continue,      // the game goes on
    LevelComplete, // rows 4 to 23 are empty
    GameOver,      // column 6 is full from row 4 to the floor
};

// The operations of the board, the piece, the run search and the special pieces, and the steps
// of play built on them. Holds no state of its own: everything lives in the Module1 it is given.
class Rules {
  public:
    Rules(Module1& state, RandomSource& random, BoardView& view) : m_(state), random_(random), view_(view) {}

    // The falling piece.
    bool CanMove(std::string_view direction) const; // "Left" or "Right", case-sensitive
    bool CanMoveDown() const;
    void PlacePiece();
    void RotatePiece();
    void NewPiece();

    // The run search, its removal step and its scoring.
    void CheckForSets();
    // One pass of the four scans without its removal step: marks and counts every set on the
    // board as it stands; true when a set was found.
    bool ScanPass();
    void MarkSet(int16_t first, int16_t last, int16_t line, std::string_view direction);
    void RemoveMarked();
    void DropBlocks();
    void ClearAndDrop();

    // The landing of a special piece: removes what its kind removes, scores nothing.
    void UseSpecialPiece();

    // ---- The steps of play (play.cpp) ----

    // One tick of the fall: the piece falls a row (drawn), or its landing is resolved; then the
    // level-complete test, and only when the level goes on, the game-over test.
    TickEnd Tick();
    // A fall of one row: PieceRow + 1, PlacePiece, DrawBoard.
    void Fall();
    // The landed piece: the search (an ordinary piece) or its special removal, the next piece,
    // and the search again.
    void Land();

    // The keys' parts that belong to the piece, each acting only on its own key code (the
    // bindings of Module1). Rotate: RotatePiece. Move down: with no modifier one row, drawn, when
    // the piece can fall; with any modifier down to where it lands, undrawn. Sideways: left, else
    // right, when the piece is at row 3 or lower and CanMove allows; the piece leaves its old
    // column (three cells emptied, nothing drawn) and true is returned.
    void RotateKey(int16_t keyCode);
    void MoveDownKey(int16_t keyCode, int16_t shift);
    bool SidewaysKey(int16_t keyCode);

    // The piece's moves behind the keys.
    void MoveDown();     // one row, drawn, when it can fall
    void DropToBottom(); // as far as it falls, nothing drawn
    bool MoveLeft();     // true when it moved
    bool MoveRight();    // true when it moved

    // Every cell of rows 4 to 23 is empty.
    bool IsLevelComplete() const;
    // Every cell of column 6 in rows 4 to 23 holds something.
    bool IsGameOver() const;

  private:
    enum class Direction { Across, Down, DiagUp, DiagDown };
    // Counts and scores one set; marks its cells unless they are marked already.
    void FoundSet(int length, int16_t first, int16_t last, int16_t line, Direction direction,
                  bool mark = true);
    void MarkCells(int first, int last, int line, Direction direction);
    bool ScanAcross();
    bool ScanDown();
    bool ScanDiagUp();
    bool ScanDiagDown();
    int Draw(int n); // Int(r * n) + 1, a whole number from 1 to n
    bool MoveSideways(std::string_view direction, int step);

    Module1& m_;
    RandomSource& random_;
    BoardView& view_;
};

} // namespace quonder
