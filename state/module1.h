// The program-wide state of the game: the well, the falling piece, the key bindings, the score,
// the flags and the top-scores table. One Module1 is owned by the program's App; nothing global.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace quonder {

// Cell codes of Board, Piece and NextPiece.
constexpr int16_t CellEmpty = 0;
constexpr int16_t CellRed = 1;
constexpr int16_t CellGreen = 2;
constexpr int16_t CellBlue = 3;
constexpr int16_t CellPurple = 4;
constexpr int16_t CellOrange = 5; // orange-brown
constexpr int16_t CellYellow = 6;
constexpr int16_t CellSpecial = 8;
constexpr int16_t CellRemoved = 9;

// Marks.
constexpr int16_t MarkNone = 0;
constexpr int16_t MarkRemove = 7;

// Special kinds.
constexpr int16_t SpecialColourGenocide = 1;
constexpr int16_t SpecialColumnBuster = 2;
constexpr int16_t SpecialRowEater = 3;

// Dialog kinds and answers.
constexpr int32_t dlgLevelComplete = 1;
constexpr int32_t dlgGameOver = 2;
constexpr int32_t dlgConfirmExit = 3;
constexpr int32_t dlgConfirmNewGame = 4;
constexpr int32_t dlgSaveControls = 5;
constexpr int32_t dlgControlsNotSet = 6;
constexpr int32_t ansYes = 1;
constexpr int32_t ansNo = 2;

// Flags are 16-bit: true = -1, false = 0.
constexpr int16_t True = -1;
constexpr int16_t False = 0;

// The well's size: rows 1-3 lie above the visible well, rows 4-23 are visible.
constexpr int BoardRows = 23;
constexpr int BoardCols = 11;
constexpr int FirstVisibleRow = 4;

// A 23 by 11 grid indexed (row, column) from 1, every access bounds-checked.
class Grid {
  public:
    int16_t& operator()(int row, int col) { return cells_[index(row, col)]; }
    int16_t operator()(int row, int col) const { return cells_[index(row, col)]; }
    void fill(int16_t v) { cells_.fill(v); }
    bool operator==(const Grid&) const = default;

  private:
    static std::size_t index(int row, int col) {
        if (row < 1 || row > BoardRows || col < 1 || col > BoardCols)
            throw std::out_of_range("cell (" + std::to_string(row) + ", " + std::to_string(col) +
                                    ") is outside the well");
        return static_cast<std::size_t>((row - 1) * BoardCols + (col - 1));
    }
    std::array<int16_t, BoardRows * BoardCols> cells_{};
};

// Three cell codes, element 1 the top block, bounds-checked.
class PieceCells {
  public:
    int16_t& operator()(int i) { return cells_[index(i)]; }
    int16_t operator()(int i) const { return cells_[index(i)]; }
    bool operator==(const PieceCells&) const = default;

  private:
    static std::size_t index(int i) {
        if (i < 1 || i > 3) throw std::out_of_range("piece block " + std::to_string(i));
        return static_cast<std::size_t>(i - 1);
    }
    std::array<int16_t, 3> cells_{};
};

struct TopScoreEntry {
    std::string Name;
    int32_t Score = 0;
    int16_t Level = 0;
    bool operator==(const TopScoreEntry&) const = default;
};

constexpr int TopScoreCount = 15;

// The table of the fifteen best results, best first, indexed 1 to 15, bounds-checked.
class TopScoreTable {
  public:
    TopScoreEntry& operator()(int i) { return entries_[index(i)]; }
    const TopScoreEntry& operator()(int i) const { return entries_[index(i)]; }
    bool operator==(const TopScoreTable&) const = default;

  private:
    static std::size_t index(int i) {
        if (i < 1 || i > TopScoreCount) throw std::out_of_range("top score " + std::to_string(i));
        return static_cast<std::size_t>(i - 1);
    }
    std::array<TopScoreEntry, TopScoreCount> entries_{};
};

struct Module1 {
    Grid Board;
    Grid Marks;

    PieceCells Piece;
    PieceCells NextPiece;
    int16_t PieceRow = 0;
    int16_t PieceCol = 0;
    int16_t PieceIsSpecial = False;
    int16_t SpecialKind = 0;
    int16_t NextSpecialKind = 0;

    int16_t KeyMoveLeft = 0;
    int16_t KeyMoveRight = 0;
    int16_t KeyMoveDown = 0;
    int16_t KeyRotate = 0;

    int32_t Score = 0;
    int16_t Level = 0;
    int16_t GameInProgress = False;
    int16_t NewHighScore = False;

    TopScoreTable TopScores;
    // Results that no save could write yet, oldest first: every read of the file puts them into
    // the table again, and the next save that works writes them.
    std::vector<TopScoreEntry> TopScoresUnsaved;

    int32_t DialogKind = 0;
    int32_t DialogAnswer = 0;

    int32_t PendingPoints = 0;
    int16_t SetCount = 0;
};

} // namespace quonder
