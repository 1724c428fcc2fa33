// A held key on the play screen, on the headless desktop: what one press costs from its event to
// the window on the screen (the handler, the well's drawing, composing and presenting), when each
// press comes alone and when several wait in the queue at once (the program fell behind).
#include "screens/app.h"
#include "toolkit/headless/headless_desktop.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace quonder;

class Steady : public RandomSource {
  public:
    double next() override { return 0.3; }
};

struct Game {
    HeadlessDesktop desktop{1024, 768};
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "quonder-held-key-bench";
    App app{desktop, TopScoresPlace{(folder / "TopScores.txt").string(), "", false}, folder.string(),
            [] { return std::make_unique<Steady>(); }};

    Game() {
        app.Start();
        app.application.RunUntilIdle();
        // "New Game": a click in the middle of the label on the menu's window.
        const Rect menu = desktop.WindowRect(app.frmMenu.hWnd()), item = app.frmMenu.lblNewGame.ShownRect();
        desktop.ClickAt(menu.x + item.x + item.w / 2, menu.y + item.y + item.h / 2);
        app.application.RunUntilIdle();
    }
};

// One press of the rotate key (Up) at a time, each handled and shown before the next comes.
void BM_HeldKeyOnePressAtATime(benchmark::State& state) {
    Game g;
    for (auto _ : state) {
        g.desktop.KeyDown(VK_UP);
        g.app.application.RunUntilIdle();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["presents"] =
        benchmark::Counter(g.desktop.PresentCount(g.app.frmGame.hWnd()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HeldKeyOnePressAtATime)->Unit(benchmark::kMicrosecond);

// Eight presses waiting in the queue at once; the time is for all eight.
void BM_HeldKeyEightQueued(benchmark::State& state) {
    Game g;
    for (auto _ : state) {
        for (int i = 0; i < 8; ++i)
            g.desktop.KeyDown(VK_UP);
        g.app.application.RunUntilIdle();
    }
    state.SetItemsProcessed(8 * state.iterations());
    state.counters["presents"] =
        benchmark::Counter(g.desktop.PresentCount(g.app.frmGame.hWnd()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HeldKeyEightQueued)->Unit(benchmark::kMicrosecond);

} // namespace
