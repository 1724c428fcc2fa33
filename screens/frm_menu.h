// The main menu: the window the program starts with and the hub every screen returns to. It sets
// the key bindings' defaults; everything on it is done with the mouse on its label buttons.
#pragma once

#include "toolkit/toolkit.h"

namespace quonder {

class App;

class frmMenu : public Form {
  public:
    explicit frmMenu(quonder::App& program);

    Label lblContinue{*this};
    Label lblNewGame{*this};
    Label lblHighScores{*this};
    Label lblInstructions{*this};
    Label lblOptions{*this};
    Label lblExit{*this};
    Label lblCredits{*this};

  protected:
    void Design() override;

  private:
    void Form_Load();
    void Form_MouseDown(int16_t Button, int16_t Shift, int X, int Y);
    void Form_MouseMove(int16_t Button, int16_t Shift, int X, int Y);
    void lblContinue_Click();
    void lblNewGame_Click();
    void lblHighScores_Click();
    void lblInstructions_Click();
    void lblOptions_Click();
    void lblCredits_Click();
    void lblExit_Click();

    quonder::App& program_;
};

} // namespace quonder
