// How long painting the built-in pictures takes: the whole set is painted at start-up.
#include "assets/pictures.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quonder;

void BM_PaintAllPictures(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(PaintMenuBackground());
        benchmark::DoNotOptimize(PaintGameBackground());
        benchmark::DoNotOptimize(PaintHighScoresBackground());
        benchmark::DoNotOptimize(PaintControlsBackground());
        benchmark::DoNotOptimize(PaintHelpBackground());
        benchmark::DoNotOptimize(PaintCreditsBackground());
        benchmark::DoNotOptimize(PaintEmptyWell());
        benchmark::DoNotOptimize(PaintNextBox());
        benchmark::DoNotOptimize(PaintWellTiles());
        benchmark::DoNotOptimize(PaintPreviewTiles());
        benchmark::DoNotOptimize(PaintHelpNormalPieces());
        benchmark::DoNotOptimize(PaintHelpColourGenocide());
        benchmark::DoNotOptimize(PaintHelpColumnBuster());
        benchmark::DoNotOptimize(PaintHelpRowEater());
        benchmark::DoNotOptimize(PaintIcon(32));
        benchmark::DoNotOptimize(PaintIcon(16));
        benchmark::DoNotOptimize(PaintIconAlpha(32));
    }
}
BENCHMARK(BM_PaintAllPictures)->Unit(benchmark::kMillisecond);

template <Surface (*Paint)()> void BM_Paint(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Paint());
}
BENCHMARK(BM_Paint<PaintMenuBackground>)->Name("PaintMenuBackground")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint<PaintGameBackground>)->Name("PaintGameBackground")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint<PaintHelpBackground>)->Name("PaintHelpBackground")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint<PaintWellTiles>)->Name("PaintWellTiles")->Unit(benchmark::kMillisecond);

void BM_PaintBounceFrames(benchmark::State& state) {
    for (auto _ : state)
        for (int n = 1; n <= BounceFrameCount; ++n)
            benchmark::DoNotOptimize(PaintBounceFrame(n));
}
BENCHMARK(BM_PaintBounceFrames)->Unit(benchmark::kMillisecond);

} // namespace
