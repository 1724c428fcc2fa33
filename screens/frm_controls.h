// The key configuration screen: the player rebinds the four keys of the falling piece for this
// run, in four key boxes that edit copies; the shared bindings change only on leaving, after "Yes".
#pragma once

#include "toolkit/toolkit.h"

#include <cstdint>
#include <string>

namespace quonder {

class App;

// The name a key box shows for a tag (a virtual-key code as decimal text): the arrows and Space
// by name, any other code 1-255 as the Windows-1252 character with that code, in UTF-8; "0", and
// a tag that is no code from 0 to 255, an empty box.
std::string KeyName(const std::string& tag);

// The key code a key box's tag holds: 1 to 255; 0 for "0" (not set) and for any text that is not
// the decimal text of a key code.
int16_t TagKeyCode(const std::string& tag);

class frmControls : public Form {
  public:
    explicit frmControls(quonder::App& program);

    Frame Frame1{*this}; // the panel; it holds everything but "Ok"
    // The shapes lie beneath the labels, the key boxes above both.
    Shape Shape2{Frame1};
    Shape Shape5{Frame1};
    Shape Shape3{Frame1};
    Shape Shape4{Frame1};
    // Row bars 0-3 behind the captions, key frames 4-7 around the key boxes.
    ControlArray<Shape> Shape1{Frame1, {0, 1, 2, 3, 4, 5, 6, 7}};
    Label Label6{Frame1};
    Label Label7{Frame1};
    Label Label8{Frame1};
    Label Label10{Frame1};
    Label Label9{Frame1};
    Label Label11{Frame1};
    Label Label5{Frame1};
    Label Label12{Frame1};
    Label Label1{Frame1};
    Label Label2{Frame1};
    Label Label3{Frame1};
    Label Label4{Frame1};
    // The key boxes: Down, Rotate, Left, Right. The Tag holds the key code as decimal text.
    ControlArray<TextBox> txtControl{Frame1, {0, 1, 2, 3}};

    Label lblOk{*this};

    // The screen's own flags (True = -1, False = 0); they keep their values while it is unloaded.
    int16_t bChanged = 0; // a key has been taken since the screen last closed
    int16_t bEditing = 0; // Enter opened a box, and no Escape or taken key followed

  protected:
    void Design() override;

  private:
    void Form_Load();
    void Form_KeyDown(int16_t KeyCode, int16_t Shift);
    void Form_MouseDown(int16_t Button, int16_t Shift, int X, int Y);
    void Form_MouseMove(int16_t Button, int16_t Shift, int X, int Y);
    void lblOk_MouseMove(int16_t Button, int16_t Shift, int X, int Y);
    void lblOk_Click();
    void txtControl_GotFocus(int Index);
    void txtControl_LostFocus(int Index);
    void txtControl_KeyDown(int Index, int16_t KeyCode, int16_t Shift);
    void txtControl_KeyPress(int Index, int32_t& KeyAscii);
    void ShowKeyNames();
    void CloseScreen();
    // Box `Index` closed, in the look of a box with the focus.
    void CloseBox(int Index);

    quonder::App& program_;
};

} // namespace quonder
