// The steps of play: the fall timer's tick with its landing and end tests, and what the keys do
// to the falling piece.
#include "game/rules.h"

namespace quonder {

namespace {

constexpr int MiddleCol = 6;     // the column where pieces enter; full, it ends the game
constexpr int LowestSideRow = 3; // a piece above row 3 cannot move sideways

} // namespace

TickEnd Rules::Tick() {
    if (CanMoveDown())
        Fall();
    else
        Land();
    if (IsLevelComplete()) return TickEnd::LevelComplete;
    if (IsGameOver()) return TickEnd::GameOver;
    return TickEnd::Continue;
}

void Rules::Fall() {
    ++m_.PieceRow;
    PlacePiece();
    view_.DrawBoard();
}

void Rules::Land() {
    if (!m_.PieceIsSpecial)
        CheckForSets();
    else
        UseSpecialPiece();
    NewPiece();
    CheckForSets();
}

void Rules::RotateKey(int16_t keyCode) {
    if (keyCode == m_.KeyRotate) RotatePiece();
}

void Rules::MoveDownKey(int16_t keyCode, int16_t shift) {
    if (keyCode != m_.KeyMoveDown) return;
    if (shift == 0)
        MoveDown();
    else
        DropToBottom();
}

bool Rules::SidewaysKey(int16_t keyCode) {
    if (keyCode == m_.KeyMoveLeft && MoveLeft()) return true;
    return keyCode == m_.KeyMoveRight && MoveRight();
}

void Rules::MoveDown() {
    if (CanMoveDown()) Fall();
}

void Rules::DropToBottom() {
    while (CanMoveDown()) {
        ++m_.PieceRow;
        PlacePiece();
    }
}

bool Rules::MoveLeft() {
    return MoveSideways("Left", -1);
}

bool Rules::MoveRight() {
    return MoveSideways("Right", +1);
}

bool Rules::MoveSideways(std::string_view direction, int step) {
    if (m_.PieceRow < LowestSideRow || !CanMove(direction)) return false;
    const int16_t old = m_.PieceCol;
    m_.PieceCol = static_cast<int16_t>(old + step);
    for (int i = 0; i < 3; ++i)
        m_.Board(m_.PieceRow + i, old) = CellEmpty;
    return true;
}

bool Rules::IsLevelComplete() const {
    for (int row = BoardRows; row >= FirstVisibleRow; --row)
        for (int col = 1; col <= BoardCols; ++col)
            if (m_.Board(row, col) != CellEmpty) return false;
    return true;
}

bool Rules::IsGameOver() const {
    for (int row = FirstVisibleRow; row <= BoardRows; ++row)
        if (m_.Board(row, MiddleCol) == CellEmpty) return false;
    return true;
}

} // namespace quonder
