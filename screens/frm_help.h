// The help screen: the Aim and Pieces pages of instructions, switched by two tabs, and "Ok" back
// to the menu. Every visit starts on the Aim page.
#pragma once

#include "toolkit/toolkit.h"

namespace quonder {

class App;

// The text of the Aim page: two paragraphs, a blank line between them.
extern const char* const AimText;

class frmHelp : public Form {
  public:
    explicit frmHelp(quonder::App& program);

    Label Label4{*this}; // the "Aim" tab
    Label Label5{*this}; // the "Pieces" tab

    Frame frameAim{*this};
    Label lblBob{frameAim};
    Label Label2{frameAim};

    Frame framePieces{*this};
    Label Label8{framePieces};
    quonder::Image Image1{framePieces};
    Label Label12{framePieces};
    Label Label9{framePieces};
    quonder::Image Image3{framePieces};
    Label Label3{framePieces};
    Label Label1{framePieces};
    quonder::Image Image4{framePieces};
    Label Label10{framePieces};
    Label Label6{framePieces};
    quonder::Image Image2{framePieces};
    Label Label11{framePieces};
    Label Label7{framePieces};

    Label lblOk{*this};

  protected:
    void Design() override;

  private:
    void Form_Load();
    void Form_KeyDown(int16_t KeyCode, int16_t Shift);
    void Form_MouseDown(int16_t Button, int16_t Shift, int X, int Y);
    void Form_MouseMove(int16_t Button, int16_t Shift, int X, int Y);
    void Label4_Click();
    void Label5_Click();
    void lblOk_Click();
    void BackToMenu();

    quonder::App& program_;
};

} // namespace quonder
