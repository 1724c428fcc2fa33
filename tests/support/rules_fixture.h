// Small fixtures for the rules' tests: boards written as text rows, a fixed random sequence and
// a view that records what the rules asked of it.
#pragma once

#include "game/rules.h"
#include "state/module1.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quonder::testing {

// '.' empty, R G B P O Y the six colours, S special, x removed.
inline int16_t CellFromChar(char ch) {
    switch (ch) {
    case '.':
        return CellEmpty;
    case 'R':
        return CellRed;
    case 'G':
        return CellGreen;
    case 'B':
        return CellBlue;
    case 'P':
        return CellPurple;
    case 'O':
        return CellOrange;
    case 'Y':
        return CellYellow;
    case 'S':
        return CellSpecial;
    case 'x':
        return CellRemoved;
    default:
        throw std::invalid_argument(std::string("no cell for '") + ch + "'");
    }
}

inline char CharFromCell(int16_t v) {
    constexpr std::string_view chars = ".RGBPOY?Sx";
    return v >= 0 && v < static_cast<int16_t>(chars.size()) ? chars[v] : '?';
}

// Writes rows of text into a grid, the first string into `firstRow`.
inline void SetRows(Grid& grid, int firstRow, const std::vector<std::string>& rows) {
    int row = firstRow;
    for (const std::string& text : rows) {
        if (text.size() != BoardCols) throw std::invalid_argument("a row has 11 cells: " + text);
        for (int col = 1; col <= BoardCols; ++col)
            grid(row, col) = CellFromChar(text[col - 1]);
        ++row;
    }
}

// Writes rows of text so that the last one is the floor of the well, row 23.
inline void SetBottom(Grid& grid, const std::vector<std::string>& rows) {
    SetRows(grid, BoardRows - static_cast<int>(rows.size()) + 1, rows);
}

// Rows `first` to `last` of a grid as text.
inline std::vector<std::string> Rows(const Grid& grid, int first, int last = BoardRows) {
    std::vector<std::string> out;
    for (int row = first; row <= last; ++row) {
        std::string text;
        for (int col = 1; col <= BoardCols; ++col)
            text += CharFromCell(grid(row, col));
        out.push_back(text);
    }
    return out;
}

// Gives the values it was made with, in order; running out is a test failure.
class FixedRandom : public RandomSource {
  public:
    explicit FixedRandom(std::vector<double> values = {}) : values_(std::move(values)) {}
    double next() override {
        if (used_ >= values_.size()) {
            ADD_FAILURE() << "the random sequence ran out after " << used_ << " values";
            return 0.0;
        }
        return values_[used_++];
    }
    void Append(std::initializer_list<double> more) { values_.insert(values_.end(), more); }
    std::size_t used() const { return used_; }

  private:
    std::vector<double> values_;
    std::size_t used_ = 0;
};

// Records every call as a line of text ("draw", "refresh", "pause 250", "score 30"), and the
// well (rows 4 to 23) as it stood at each drawing.
class RecordingView : public BoardView {
  public:
    explicit RecordingView(const Module1& state) : state_(state) {}
    void DrawBoard() override {
        calls.push_back("draw");
        drawn.push_back(Rows(state_.Board, FirstVisibleRow));
    }
    void Refresh() override { calls.push_back("refresh"); }
    void Pause(int ms) override { calls.push_back("pause " + std::to_string(ms)); }
    void ShowScore(const std::string& text) override { calls.push_back("score " + text); }

    std::vector<std::string> calls;
    std::vector<std::vector<std::string>> drawn;

  private:
    const Module1& state_;
};

// The calls of one removal step.
inline const std::vector<std::string> RemovalStep = {"draw", "refresh", "pause 250", "draw", "pause 250"};

// The calls of `passes` removal steps followed by the score label.
inline std::vector<std::string> PassesThenScore(int passes, const std::string& score) {
    std::vector<std::string> out;
    for (int i = 0; i < passes; ++i)
        out.insert(out.end(), RemovalStep.begin(), RemovalStep.end());
    out.push_back("score " + score);
    return out;
}

// One Module1 with rules around it, a fixed random sequence and a recording view.
struct RulesFixture {
    Module1 m;
    FixedRandom random;
    RecordingView view{m};
    Rules rules{m, random, view};
};

} // namespace quonder::testing
