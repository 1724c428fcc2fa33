// Speed of the run search: one pass of the four scans on a settled mid-game well and on full
// wells, and a whole CheckForSets with a view that neither draws nor pauses.
#include "game/rules.h"

#include <benchmark/benchmark.h>

#include <cstdint>

using namespace quonder;

namespace {

class SilentView : public BoardView {
  public:
    void DrawBoard() override {}
    void Refresh() override {}
    void Pause(int) override {}
    void ShowScore(const std::string&) override {}
};

class NoRandom : public RandomSource {
  public:
    double next() override { return 0.5; }
};

// A small fixed generator, so that every run measures the same wells.
class Lcg {
  public:
    int16_t colour() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int16_t>((state_ >> 33) % 6 + 1);
    }

  private:
    uint64_t state_ = 12345;
};

// Rows `from` to 23 filled with random colours; no settling.
Grid RandomWell(int from) {
    Lcg lcg;
    Grid g;
    for (int row = from; row <= BoardRows; ++row)
        for (int col = 1; col <= BoardCols; ++col)
            g(row, col) = lcg.colour();
    return g;
}

// Eleven random rows, their sets removed and the blocks dropped: a well as play leaves it.
Grid SettledMidGameWell() {
    Module1 m;
    NoRandom random;
    SilentView view;
    Rules rules(m, random, view);
    m.Board = RandomWell(13);
    rules.CheckForSets();
    return m.Board;
}

Grid FullOneColour() {
    Grid g;
    for (int row = FirstVisibleRow; row <= BoardRows; ++row)
        for (int col = 1; col <= BoardCols; ++col)
            g(row, col) = CellRed;
    return g;
}

void ScanOnePass(benchmark::State& state, const Grid& well) {
    Module1 m;
    NoRandom random;
    SilentView view;
    Rules rules(m, random, view);
    m.Board = well;
    for (auto _ : state) {
        m.PendingPoints = 0;
        m.SetCount = 0;
        benchmark::DoNotOptimize(rules.ScanPass());
    }
    state.counters["sets"] = m.SetCount;
}

void BM_ScanPass_SettledMidGame(benchmark::State& state) {
    ScanOnePass(state, SettledMidGameWell());
}
void BM_ScanPass_FullRandom(benchmark::State& state) {
    ScanOnePass(state, RandomWell(FirstVisibleRow));
}
void BM_ScanPass_FullOneColour(benchmark::State& state) {
    ScanOnePass(state, FullOneColour());
}

// A whole landing: every pass with its removal step, until a pass finds nothing.
void CheckWholeLanding(benchmark::State& state, const Grid& well) {
    Module1 m;
    NoRandom random;
    SilentView view;
    Rules rules(m, random, view);
    for (auto _ : state) {
        m.Board = well;
        m.Score = 0;
        rules.CheckForSets();
        benchmark::DoNotOptimize(m.Score);
    }
    state.counters["score"] = m.Score;
}

void BM_CheckForSets_SettledMidGame(benchmark::State& state) {
    CheckWholeLanding(state, SettledMidGameWell());
}
void BM_CheckForSets_UnsettledMidGame(benchmark::State& state) {
    CheckWholeLanding(state, RandomWell(13));
}
void BM_CheckForSets_FullRandom(benchmark::State& state) {
    CheckWholeLanding(state, RandomWell(FirstVisibleRow));
}

} // namespace

BENCHMARK(BM_ScanPass_SettledMidGame);
BENCHMARK(BM_ScanPass_FullRandom);
BENCHMARK(BM_ScanPass_FullOneColour);
BENCHMARK(BM_CheckForSets_SettledMidGame);
BENCHMARK(BM_CheckForSets_UnsettledMidGame);
BENCHMARK(BM_CheckForSets_FullRandom);
