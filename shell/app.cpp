// The program's start and end.
#include "shell/app.h"

#include <utility>

namespace quonder {

// The windows each get a reference to this App; only the play screen also takes the random
// factory, moved in.
App::App(Backend& backend, TopScoresPlace scores, RandomFactory random)
    : application(backend), TopScoresFile(std::move(scores)), frmMenu(*this),
      frmGame(*this, std::move(random)), frmdialog(*this) {}

void App::Start() {
    frmMenu.Show();
}

void App::UnloadAllAndEnd() {
    // Every loaded window is unloaded before End.
    for (Form* f : application.Forms())
        f->Unload();
    application.End();
}

} // namespace quonder
