// The program: its state, the toolkit application it runs on and its windows, all owned here so
// that nothing is global and a test can build a fresh program on a headless desktop.
#pragma once

#include "game/frm_game.h"
#include "highscores/top_scores.h"
#include "shell/frm_dialog.h"
#include "shell/frm_menu.h"
#include "shell/module1.h"
#include "toolkit/toolkit.h"

namespace quonder {

class App {
  public:
    // `scores` is where the top-scores table is kept, chosen once at start. `random` makes the
    // play screen's random numbers at each of its loads (by default a generator seeded from
    // the clock).
    App(Backend& backend, TopScoresPlace scores, RandomFactory random = {});
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Shows the menu, centred on the screen. Then Run the application.
    void Start();
    void Run() { application.Run(); }

    // Unloads every loaded window, one after the other through the collection of loaded
    // windows, then ends the program. Nothing is saved.
    [[noreturn]] void UnloadAllAndEnd();

    quonder::Module1 Module1;
    Application application;
    const TopScoresPlace TopScoresFile;

    // The windows; declared after the application, so they go before it.
    quonder::frmMenu frmMenu;
    quonder::frmGame frmGame;
    quonder::frmdialog frmdialog;
};

} // namespace quonder
