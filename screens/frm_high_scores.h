// The high-score screen: the table of the fifteen best results, and the name entry that covers
// it after a game whose score enters the table.
#pragma once

#include "toolkit/toolkit.h"

namespace quonder {

class App;

class frmHighScores : public Form {
  public:
    explicit frmHighScores(quonder::App& program);

    // When a result waits for its name here, saves it with what the name box holds, as Enter
    // would, and returns true: the program is about to end.
    bool SaveWaitingResult();

    // The table's columns: element 0 of each box array is its column's heading box, element 0 of
    // each text array an invisible row template; elements 1 to 15 are the rows, made at load.
    // Declared bottom first: the boxes, the headings over them, the row texts, "Ok", the frame.
    ControlArray<Shape> ShapePosBack{*this};
    ControlArray<Shape> ShapeNameBack{*this};
    ControlArray<Shape> ShapeScoreBack{*this};
    ControlArray<Shape> ShapeLevelBack{*this};
    Label lblPositionHeading{*this};
    Label Label2{*this};
    Label Label4{*this};
    Label Label3{*this};
    ControlArray<Label> lblPosition{*this};
    ControlArray<Label> lblName{*this};
    ControlArray<Label> lblScore{*this};
    ControlArray<Label> lblLevel{*this};
    Label lblOk{*this};

    // The name entry, shown over the table while a name is pending.
    Frame frameNewScore{*this};
    Label lblBob{frameNewScore};
    Label Label5{frameNewScore};
    Shape Shape1{frameNewScore};
    TextBox txtControl{frameNewScore};
    Label Label1{frameNewScore};

  protected:
    void Design() override;

  private:
    void Form_Load();
    void Form_KeyDown(int16_t KeyCode, int16_t Shift);
    void Form_MouseDown(int16_t Button, int16_t Shift, int X, int Y);
    void Form_MouseMove(int16_t Button, int16_t Shift, int X, int Y);
    void txtControl_KeyDown(int16_t KeyCode, int16_t Shift);
    void SaveNewScore();
    void lblOk_Click();
    void ShowScores();
    void BackToMenu();

    quonder::App& program_;
};

} // namespace quonder
