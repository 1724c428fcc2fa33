// The dialog window: the program's one modal window, holding a frame for each kind of notice or
// question. Each use brings its frame to the top-left corner and sizes the window to it.
#pragma once

#include "toolkit/toolkit.h"

namespace quonder {

class App;

class frmdialog : public Form {
  public:
    explicit frmdialog(quonder::App& program);

    // Frames from the bottom of the z-order to the top; each holds its outline, texts and
    // label buttons.
    Frame frameLevelComplete{*this};
    Frame frameGameOver{*this};
    Frame frameYesNo{*this};
    Frame frameSetControls{*this};

    Shape Shape4{frameLevelComplete};
    Label Label1{frameLevelComplete};

    Shape Shape3{frameGameOver};
    Label Label2{frameGameOver};
    Label Label3{frameGameOver};

    Shape Shape2{frameYesNo};
    Label lblText{frameYesNo};

    Shape Shape5{frameSetControls};
    Label Label4{frameSetControls};

    // The button boxes under the label buttons: 4 under "Yes", 0 under "No", 1 under "Ok".
    ControlArray<Shape> Shape1{frameYesNo, {0, 4}};
    Label lblYes{frameYesNo};
    Label lblNo{frameYesNo};
    Label lblOk{frameSetControls};

  protected:
    void Design() override;

  private:
    void Form_KeyDown(int16_t KeyCode, int16_t Shift);
    void Form_CloseRequest();
    void GameOverKeyDown(int16_t KeyCode);
    void frameSetControls_MouseMove();
    void frameYesNo_MouseMove();
    void lblNo_Click();
    void lblNo_MouseMove();
    void lblOk_Click();
    void lblOk_MouseMove();
    void lblYes_Click();
    void lblYes_MouseMove();

    quonder::App& program_;
};

} // namespace quonder
