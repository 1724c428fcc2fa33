// The program's start and end.
#include "screens/app.h"

#include <utility>

namespace quonder {

App::App(Backend& backend, TopScoresPlace scores, std::string path, RandomFactory random)
    : application(backend), TopScoresFile(std::move(scores)), Path(std::move(path)),
      GameRandom(std::move(random)) {}

void App::Start() {
    frmMenu.Show();
}

void App::UnloadAllAndEnd() {
    application.End(); // unloads every window through the collection, then ends
}

} // namespace quonder
