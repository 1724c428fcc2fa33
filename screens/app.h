// The program: its state, the toolkit application it runs on and its windows, all owned here so
// that nothing is global and a test can build a fresh program on a headless desktop.
#pragma once

#include "base/program_folder.h"
#include "highscores/top_scores.h"
#include "screens/frm_controls.h"
#include "screens/frm_credits.h"
#include "screens/frm_dialog.h"
#include "screens/frm_game.h"
#include "screens/frm_help.h"
#include "screens/frm_high_scores.h"
#include "screens/frm_menu.h"
#include "state/module1.h"
#include "toolkit/toolkit.h"

namespace quonder {

class App {
  public:
    // `scores` is where the top-scores table is kept, chosen once at start; `path` is the folder
    // the program reads its files from (the credits frames); `random` makes the play screen's
    // random numbers at each of its loads (by default a generator seeded from the clock).
    App(Backend& backend, TopScoresPlace scores, std::string path = quonder::ProgramFolder(),
        RandomFactory random = {});
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Shows the menu, centred on the screen. Then Run the application.
    void Start();
    void Run() { application.Run(); }

    // Unloads every loaded window, one after the other through the collection of loaded
    // windows, then ends the program. Nothing is saved.
    [[noreturn]] void UnloadAllAndEnd();

    // The desktop asks to close one of the screens (the dialog answers for itself): what "Exit"
    // on the menu would do now. A result waiting for its name is saved with the name typed so
    // far and the program ends; during a game the fall waits while "Game in progress, exit
    // anyway?" asks; otherwise the program ends.
    void CloseRequested();

    quonder::Module1 Module1;
    Application application;
    TopScoresPlace TopScoresFile;   // moves to the player's own file when a save cannot be made in it
    const std::string Path;         // the game's data folder (DataFolder()), without a trailing '/'
    const RandomFactory GameRandom; // the play screen's random numbers, made at each of its loads

    // The windows; declared after the application, so they go before it.
    quonder::frmMenu frmMenu{*this};
    quonder::frmHighScores frmHighScores{*this};
    quonder::frmHelp frmHelp{*this};
    quonder::frmCredits frmCredits{*this};
    quonder::frmControls frmControls{*this};
    quonder::frmGame frmGame{*this};
    quonder::frmdialog frmdialog{*this};
};

} // namespace quonder
