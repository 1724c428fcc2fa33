// The program's start and end.
#include "screens/app.h"

#include "screens/dialog.h"

#include <initializer_list>
#include <utility>

namespace quonder {

App::App(Backend& backend, TopScoresPlace scores, std::string path, RandomFactory random)
    : application(backend), TopScoresFile(std::move(scores)), Path(std::move(path)),
      GameRandom(std::move(random)) {
    // Asked to end from outside (a signal, a window destroyed by another program), the game ends
    // as "Exit" ends it, and a result waiting for its name is saved first.
    application.EndRequested = [this] { frmHighScores.SaveWaitingResult(); };
    for (Form* screen : std::initializer_list<Form*>{&frmMenu, &frmHighScores, &frmHelp, &frmCredits,
                                                     &frmControls, &frmGame})
        screen->CloseRequest = [this] { CloseRequested(); };
}

void App::Start() {
    frmMenu.Show();
}

void App::CloseRequested() {
    if (frmHighScores.SaveWaitingResult() || !Module1.GameInProgress) UnloadAllAndEnd();
    const bool falling = frmGame.IsLoaded() && frmGame.Timer1.Enabled;
    if (falling) frmGame.Timer1.Enabled = false;
    ShowDialog(*this, dlgConfirmExit); // "Yes" ends the program
    if (falling && frmGame.IsLoaded()) frmGame.Timer1.Enabled = true;
}

void App::UnloadAllAndEnd() {
    application.End(); // unloads every window through the collection, then ends
}

} // namespace quonder
