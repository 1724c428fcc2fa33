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

// The operations of the board, the piece, the run search and the special pieces. Holds no
// state of its own: everything lives in the Module1 it is given.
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

    Module1& m_;
    RandomSource& random_;
    BoardView& view_;
};

} // namespace quonder
