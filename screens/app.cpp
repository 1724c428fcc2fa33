// The program's start and end.
#include "screens/app.h"

#include <utility>

namespace quonder {

App::App(Backend& backend, TopScoresPlace scores, std::string path, RandomFactory random)
    : application(backend), TopScoresFile(std::move(scores)), Path(std::move(path)),
      GameRandom(std::move(random)) {
    // Asked to end from outside (a signal, a window destroyed by another program), the game ends
    // as "Exit" ends it, and a result waiting for its name is saved first.
    application.EndRequested = [this] { frmHighScores.SaveWaitingResult(); };
}

void App::Start() {
    frmMenu.Show();
}

void App::UnloadAllAndEnd() {
    application.End(); // unloads every window through the collection, then ends
}

} // namespace quonder
