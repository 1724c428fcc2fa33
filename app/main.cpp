// The game's entry point: real windows on the desktop, the top-scores file in its place, and the
// menu on screen.
#include "highscores/top_scores.h"
#include "screens/app.h"
#include "toolkit/program_folder.h"
#include "toolkit/sdl/sdl_backend.h"

#include <cstdio>
#include <exception>

int main() {
    try {
        quonder::SdlBackend desktop;
        quonder::App app(desktop, quonder::ChooseTopScoresPlace(quonder::ProgramFolder()));
        app.Start();
        app.Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quonder: %s\n", e.what());
        return 1;
    }
    return 0;
}
