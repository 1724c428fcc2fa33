// The game's entry point: real windows on the desktop, the game's data and the top-scores file in
// their places, and the menu on screen.
#include "base/program_folder.h"
#include "highscores/top_scores.h"
#include "screens/app.h"
#include "toolkit/sdl/sdl_backend.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

// The exit status when the display went away (the X server ended, or the game's connection to it
// was killed): the game ended as on SIGTERM, without its windows.
constexpr int DisplayLostStatus = 2;

} // namespace

int main() {
    try {
        quonder::SdlBackend desktop;
        {
            const std::string program = quonder::ProgramFolder();
            const std::string data = quonder::DataFolder(program, QUONDER_DATA_FROM_PROGRAM);
            quonder::App app(desktop, quonder::ChooseTopScoresPlace(program, data), data);
            app.Start();
            app.Run();
        }
        if (desktop.DisplayLost()) {
            const char* display = std::getenv("DISPLAY");
            std::fprintf(stderr, "quonder: lost the connection to the display%s%s; the game has ended\n",
                         display ? " " : "", display ? display : "");
            return DisplayLostStatus;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quonder: %s\n", e.what());
        return 1;
    }
    return 0;
}
