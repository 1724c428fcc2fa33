// Composing a full screen: a 470 by 600 window with its background picture, a frame and seven
// label buttons, recomposed after one label changes colour (target: under 1 ms).
#include "toolkit/headless/headless_desktop.h"
#include "toolkit/toolkit.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace quonder;

// A form built like a menu screen: a background picture, one frame and seven labels.
class Screen : public Form {
  public:
    // The labels are held by unique_ptr, so each one keeps its address when the vector grows, even
    // though it was built against this form.
    explicit Screen(Application& app) : Form(app) {
        for (int i = 0; i < 7; ++i)
            labels.push_back(std::make_unique<Label>(*this));
    }
    Frame panel{*this};
    std::vector<std::unique_ptr<Label>> labels;

  protected:
    void Design() override {
        Width = 470;
        Height = 600;
        BackColor = Rgb(64, 64, 64);
        // A solid 470 by 600 surface as the picture, so each composition copies a full-window
        // background.
        Picture = MakePicture(Surface(470, 600, Rgb(0, 120, 0)));
        panel.Left = 24;
        panel.Top = 24;
        panel.Width = 280;
        panel.Height = 505;
        panel.BackColor = Rgb(0, 0, 0);
        for (int i = 0; i < 7; ++i) {
            Label& l = *labels[static_cast<std::size_t>(i)];
            l.Left = 317;
            // The label tops step down by 48 pixels from 314.
            l.Top = 314 + 48 * i;
            l.Width = 129;
            l.Height = 25;
            l.Caption = "New Game";
            l.Font = Font{"MS Sans Serif", 12, true};
            l.Alignment = Alignment::Center;
            l.ForeColor = Rgb(255, 255, 255);
        }
    }
};

// The desktop, application and screen are made once. Only the colour change and the Refresh are
// inside the timed loop.
void BM_ComposeScreen(benchmark::State& state) {
    HeadlessDesktop desktop;
    Application app{desktop};
    Screen screen{app};
    screen.Show();
    bool yellow = false;
    for (auto _ : state) {
        // The first label alternates between yellow and white, so every Refresh has a change to
        // compose.
        yellow = !yellow;
        screen.labels[0]->ForeColor = yellow ? Rgb(255, 255, 0) : Rgb(255, 255, 255);
        screen.Refresh();
    }
    // Reads the composed frame once after the loop, so the composed pixels are observed.
    benchmark::DoNotOptimize(desktop.ComposedFrame(screen.hWnd()).pixels.data());
}
BENCHMARK(BM_ComposeScreen)->Unit(benchmark::kMicrosecond);

} // namespace
