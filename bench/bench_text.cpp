// Speed of text: drawing a typical label (20 characters, 12 pt bold, centred) once its glyphs are
// cached, its layout alone, and measuring a line.
#include "toolkit/text.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quonder;

// One font shared by the drawing, layout and width benchmarks, so all three measure the same
// label.
const Font kLabelFont{"MS Sans Serif", 12, true, false};
const char kLabel[] = "Continue Game (2000)"; // 20 characters

// The window and box are made once outside the loop. Each iteration draws the same label into the
// same place, so only the drawing is timed.
void BM_DrawLabel(benchmark::State& state) {
    Surface window(470, 600, Rgb(64, 64, 64));
    const Rect box{170, 314, 180, 25};
    for (auto _ : state) {
        DrawText(window, box, box, kLabel, kLabelFont, Rgb(255, 255, 255), Alignment::Center);
        // Keeps the pixel buffer observable so the drawing into it cannot be discarded as unused.
        benchmark::DoNotOptimize(window.pixels.data());
    }
}
BENCHMARK(BM_DrawLabel);

void BM_DrawDialogText(benchmark::State& state) {
    // A longer caption than the label, in a box 329 by 49 on a black dialog, at 13.5 points.
    Surface dialog(361, 89, 0);
    const Rect box{16, 19, 329, 49};
    const Font font{"MS Sans Serif", 13.5, true, false};
    for (auto _ : state) {
        DrawText(dialog, box, box, "Congratulations, Level Complete (Press Spacebar to continue)", font,
                 Rgb(255, 255, 255), Alignment::Center);
        benchmark::DoNotOptimize(dialog.pixels.data());
    }
}
BENCHMARK(BM_DrawDialogText);

// Uses the same 180 by 25 size as BM_DrawLabel's box, so this times the layout for that label with
// no pixels written.
void BM_LayoutLabel(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(LayoutText(kLabelFont, kLabel, 180, 25, Alignment::Center));
}
BENCHMARK(BM_LayoutLabel);

// Measures the width of the label's one line, with no layout box and no drawing.
void BM_TextWidth(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(TextWidth(kLabelFont, kLabel));
}
BENCHMARK(BM_TextWidth);

} // namespace
