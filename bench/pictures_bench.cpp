// How long painting the built-in pictures takes (the build does it, and the tools), and how long
// the game takes to unpack the packed copies it carries.
#include "assets/built_in_pictures.h"
#include "assets/pictures.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quonder;

// Runs every painter once per iteration, so the time reported is their sum. Each result goes
// through DoNotOptimize so no painting is dropped. The icon is painted at 32 and at 16, and the
// alpha icon only at 32.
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

// Takes the painter as a template argument of type Surface (*)(), so one function serves every
// picture below.
template <Surface (*Paint)()> void BM_Paint(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Paint());
}
// Picks four of the painters above and times them alone. Name replaces the template spelling in
// the report with the painter's name.
BENCHMARK(BM_Paint<PaintMenuBackground>)->Name("PaintMenuBackground")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint<PaintGameBackground>)->Name("PaintGameBackground")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint<PaintHelpBackground>)->Name("PaintHelpBackground")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint<PaintWellTiles>)->Name("PaintWellTiles")->Unit(benchmark::kMillisecond);

// Bounce frames are numbered from 1 to BounceFrameCount inclusive. One iteration paints them all,
// so the time is for the whole set.
void BM_PaintBounceFrames(benchmark::State& state) {
    for (auto _ : state)
        for (int n = 1; n <= BounceFrameCount; ++n)
            benchmark::DoNotOptimize(PaintBounceFrame(n));
}
BENCHMARK(BM_PaintBounceFrames)->Unit(benchmark::kMillisecond);

// What the menu's first load costs now: its background and icon unpacked from the program.
void BM_UnpackMenuPictures(benchmark::State& state) {
    // Both pictures are unpacked again on every iteration, and each result is kept from being
    // optimised away.
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadBuiltInPicture(BuiltInPicture::MenuBackground));
        benchmark::DoNotOptimize(LoadBuiltInPicture(BuiltInPicture::WindowIcon));
    }
}
BENCHMARK(BM_UnpackMenuPictures)->Unit(benchmark::kMillisecond);

// Walks the pictures by casting 0 to BuiltInPictureCount - 1 to BuiltInPicture. This needs the
// enum's values to start at 0 and have no gaps.
void BM_UnpackAllPictures(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < BuiltInPictureCount; ++i)
            benchmark::DoNotOptimize(LoadBuiltInPicture(static_cast<BuiltInPicture>(i)));
}
BENCHMARK(BM_UnpackAllPictures)->Unit(benchmark::kMillisecond);

} // namespace
