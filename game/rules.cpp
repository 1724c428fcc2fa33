// The game's rules: moves and falls of the piece, the choice of the next piece, the search for
// runs with their removal, drop and points, and the three special pieces.
#include "game/rules.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace quonder {

namespace {

constexpr int BottomRow = BoardRows;        // 23, the floor of the well
constexpr int LastStartCol = BoardCols - 2; // a diagonal starting further right holds 2 cells at most

// Whole numbers stop at their limits instead of wrapping.
template <typename T> T Saturate(int64_t v) {
    return static_cast<T>(
        std::clamp<int64_t>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

} // namespace

RandomSource::~RandomSource() = default;
BoardView::~BoardView() = default;

ClockRandom::ClockRandom() {
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    std::seed_seq seed{static_cast<uint32_t>(now), static_cast<uint32_t>(static_cast<uint64_t>(now) >> 32)};
    engine_.seed(seed);
}

double ClockRandom::next() {
    // The top 53 bits as a fraction: exactly uniform over [0, 1), never 1.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

int Rules::Draw(int n) {
    const double x = std::floor(random_.next() * n);
    // A source that breaks its promise of [0, 1) still yields a value in range.
    if (!(x >= 0)) return 1;
    if (x > n - 1) return n;
    return static_cast<int>(x) + 1;
}

// ---- The falling piece ----

bool Rules::CanMove(std::string_view direction) const {
    const int below = m_.PieceRow + 3;
    int col = 0;
    if (direction == "Left") {
        if (m_.PieceCol == 1) return false;
        col = m_.PieceCol - 1;
    } else if (direction == "Right") {
        if (m_.PieceCol == BoardCols) return false;
        col = m_.PieceCol + 1;
    } else {
        return false;
    }
    if (below > BottomRow || below < 1 || col < 1 || col > BoardCols) return false;
    return m_.Board(below, col) == CellEmpty;
}

bool Rules::CanMoveDown() const {
    if (m_.PieceRow >= BottomRow - 2) return false;
    const int below = m_.PieceRow + 3;
    if (below < 1 || m_.PieceCol < 1 || m_.PieceCol > BoardCols) return false;
    return m_.Board(below, m_.PieceCol) == CellEmpty;
}

void Rules::PlacePiece() {
    if (m_.PieceRow > 1) m_.Board(m_.PieceRow - 1, m_.PieceCol) = CellEmpty;
    for (int i = 1; i <= 3; ++i)
        m_.Board(m_.PieceRow + i - 1, m_.PieceCol) = m_.Piece(i);
}

void Rules::RotatePiece() {
    const int16_t top = m_.Piece(1);
    m_.Piece(1) = m_.Piece(2);
    m_.Piece(2) = m_.Piece(3);
    m_.Piece(3) = top;
}

void Rules::NewPiece() {
    m_.PieceCol = 6;
    m_.PieceRow = 1;
    m_.Piece = m_.NextPiece;
    for (int i = 1; i <= 3; ++i) {
        if (m_.Piece(i) == CellSpecial) {
            m_.PieceIsSpecial = True;
            m_.SpecialKind = m_.NextSpecialKind;
            break;
        }
        m_.PieceIsSpecial = False;
    }

    const int roll = Draw(40);
    if (roll < 40) {
        for (int i = 1; i <= 3; ++i)
            m_.NextPiece(i) = static_cast<int16_t>(Draw(6));
    } else {
        m_.NextSpecialKind = static_cast<int16_t>(Draw(3));
        if (m_.NextSpecialKind == SpecialColourGenocide) {
            for (int i = 1; i <= 3; ++i)
                m_.NextPiece(i) = CellSpecial;
        } else {
            const int k = Draw(3);
            for (int i = 1; i <= 3; ++i)
                m_.NextPiece(i) = static_cast<int16_t>(Draw(6));
            m_.NextPiece(k) = CellSpecial;
        }
    }
    view_.DrawBoard();
}

// ---- The run search ----

void Rules::FoundSet(int length, int16_t first, int16_t last, int16_t line, Direction direction, bool mark) {
    m_.PendingPoints = Saturate<int32_t>(int64_t{m_.PendingPoints} + 10 * int64_t{length});
    m_.SetCount = Saturate<int16_t>(int64_t{m_.SetCount} + 1);
    if (mark) MarkCells(first, last, line, direction);
}

bool Rules::ScanAcross() {
    bool found = false;
    const auto judge = [&](int row, int end, int run) {
        if (run >= 3 && m_.Board(row, end) != CellEmpty) {
            FoundSet(run, static_cast<int16_t>(end - run + 1), static_cast<int16_t>(end),
                     static_cast<int16_t>(row), Direction::Across);
            found = true;
        }
    };
    for (int row = BottomRow; row >= FirstVisibleRow; --row) {
        int run = 1;
        for (int col = 2; col <= BoardCols; ++col) {
            if (m_.Board(row, col) == m_.Board(row, col - 1)) {
                ++run;
            } else {
                judge(row, col - 1, run);
                run = 1;
            }
        }
        judge(row, BoardCols, run);
    }
    return found;
}

bool Rules::ScanDown() {
    constexpr int topRow = FirstVisibleRow - 1; // a column's run may reach row 3
    bool found = false;
    const auto judge = [&](int col, int top, int run) {
        if (run >= 3 && m_.Board(top, col) != CellEmpty) {
            FoundSet(run, static_cast<int16_t>(top + run - 1), static_cast<int16_t>(top),
                     static_cast<int16_t>(col), Direction::Down);
            found = true;
        }
    };
    for (int col = 1; col <= BoardCols; ++col) {
        int run = 1;
        for (int row = BottomRow - 1; row >= topRow; --row) {
            if (m_.Board(row, col) == m_.Board(row + 1, col)) {
                ++run;
            } else {
                judge(col, row + 1, run);
                run = 1;
            }
        }
        judge(col, topRow, run);
    }
    return found;
}

bool Rules::ScanDiagUp() {
    bool found = false;
    for (int row = BottomRow; row >= FirstVisibleRow; --row) {
        for (int col = 1; col <= LastStartCol; ++col) {
            const int16_t v = m_.Board(row, col);
            if (v == CellEmpty) continue;
            int n = 1;
            while (col + n <= BoardCols && row - n >= 1 && m_.Board(row - n, col + n) == v)
                ++n;
            if (n >= 3) {
                // The start cell before this one on the line found a set one longer, already marked.
                const bool marked = col > 1 && row < BottomRow && m_.Board(row + 1, col - 1) == v;
                FoundSet(n, static_cast<int16_t>(col), static_cast<int16_t>(col + n - 1),
                         static_cast<int16_t>(row), Direction::DiagUp, !marked);
                found = true;
            }
        }
    }
    return found;
}

bool Rules::ScanDiagDown() {
    bool found = false;
    for (int row = FirstVisibleRow; row <= BottomRow - 2; ++row) {
        for (int col = 1; col <= LastStartCol; ++col) {
            const int16_t v = m_.Board(row, col);
            if (v == CellEmpty) continue;
            int n = 1;
            while (col + n <= BoardCols && row + n <= BottomRow && m_.Board(row + n, col + n) == v)
                ++n;
            if (n >= 3) {
                // The start cell before this one on the line found a set one longer, already marked.
                const bool marked = col > 1 && row > FirstVisibleRow && m_.Board(row - 1, col - 1) == v;
                FoundSet(n, static_cast<int16_t>(col), static_cast<int16_t>(col + n - 1),
                         static_cast<int16_t>(row), Direction::DiagDown, !marked);
                found = true;
            }
        }
    }
    return found;
}

bool Rules::ScanPass() {
    // Every scan runs, and each sees the board as the pass began: only Marks is written.
    const bool across = ScanAcross();
    const bool down = ScanDown();
    const bool diagUp = ScanDiagUp();
    const bool diagDown = ScanDiagDown();
    return across || down || diagUp || diagDown;
}

void Rules::MarkSet(int16_t first, int16_t last, int16_t line, std::string_view direction) {
    if (direction == "Across")
        MarkCells(first, last, line, Direction::Across);
    else if (direction == "Down")
        MarkCells(first, last, line, Direction::Down);
    else if (direction == "DiagUp")
        MarkCells(first, last, line, Direction::DiagUp);
    else if (direction == "DiagDown")
        MarkCells(first, last, line, Direction::DiagDown);
}

void Rules::MarkCells(int first, int last, int line, Direction direction) {
    switch (direction) {
    case Direction::Across:
        for (int col = first; col <= last; ++col)
            m_.Marks(line, col) = MarkRemove;
        return;
    case Direction::Down:
        for (int row = first; row >= last; --row)
            m_.Marks(row, line) = MarkRemove;
        return;
    case Direction::DiagUp:
        for (int k = 0; k <= last - first; ++k)
            m_.Marks(line - k, first + k) = MarkRemove;
        return;
    case Direction::DiagDown:
        for (int k = 0; k <= last - first; ++k)
            m_.Marks(line + k, first + k) = MarkRemove;
        return;
    }
}

void Rules::RemoveMarked() {
    for (int row = BottomRow; row >= FirstVisibleRow; --row)
        for (int col = 1; col <= BoardCols; ++col)
            if (m_.Marks(row, col) == MarkRemove) {
                m_.Board(row, col) = CellRemoved;
                m_.Marks(row, col) = MarkNone;
            }
}

void Rules::DropBlocks() {
    constexpr int topMoving = FirstVisibleRow - 1; // rows 1 and 2 never move
    for (int row = FirstVisibleRow; row <= BottomRow; ++row)
        for (int col = 1; col <= BoardCols; ++col)
            if (m_.Board(row, col) == CellRemoved) {
                for (int r = row; r > topMoving; --r)
                    m_.Board(r, col) = m_.Board(r - 1, col);
                m_.Board(topMoving, col) = CellEmpty;
            }
}

void Rules::ClearAndDrop() {
    RemoveMarked();
    view_.DrawBoard();
    view_.Refresh();
    view_.Pause(RemovalPauseMs);
    DropBlocks();
    view_.DrawBoard();
    view_.Pause(RemovalPauseMs);
}

void Rules::CheckForSets() {
    for (;;) {
        const bool found = ScanPass();
        ClearAndDrop();
        if (!found) break;
    }
    const int64_t points = int64_t{m_.SetCount} * m_.PendingPoints;
    m_.Score = Saturate<int32_t>(int64_t{m_.Score} + points);
    m_.PendingPoints = 0;
    m_.SetCount = 0;
    view_.ShowScore(std::to_string(m_.Score));
}

// ---- Special pieces ----

void Rules::UseSpecialPiece() {
    const int col = m_.PieceCol;
    switch (m_.SpecialKind) {
    case SpecialColourGenocide: {
        const int below = m_.PieceRow + 3;
        if (below > BottomRow) return; // on the floor: nothing at all happens
        const int16_t colour = m_.Board(below, col);
        // The cell under a landed piece always holds a block; should it ever be empty, the
        // empty cells of the well are not "a colour" and are left alone.
        if (colour != CellEmpty)
            for (int row = FirstVisibleRow; row <= BottomRow; ++row)
                for (int c = 1; c <= BoardCols; ++c)
                    if (m_.Board(row, c) == colour) m_.Marks(row, c) = MarkRemove;
        for (int i = 0; i < 3; ++i)
            m_.Board(m_.PieceRow + i, col) = CellEmpty;
        ClearAndDrop();
        return;
    }
    case SpecialColumnBuster:
        for (int row = BottomRow; row >= FirstVisibleRow; --row) {
            const int16_t v = m_.Board(row, col);
            if (v == CellEmpty) break;
            m_.Marks(row, col) = MarkRemove;
            if (v == CellSpecial) break;
        }
        ClearAndDrop();
        return;
    case SpecialRowEater: {
        // The lowest of the piece's three cells that holds a special block. When none does (the
        // piece landed where it entered, never written into the well), nothing is eaten, and the
        // removal step runs as for a special block above the well.
        for (int row = m_.PieceRow + 2; row >= m_.PieceRow; --row) {
            if (m_.Board(row, col) == CellSpecial) {
                for (int c = 1; c <= BoardCols; ++c)
                    m_.Marks(row, c) = MarkRemove;
                break;
            }
        }
        ClearAndDrop();
        return;
    }
    default:
        return; // not a special kind: nothing to remove
    }
}

} // namespace quonder
