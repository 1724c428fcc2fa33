// The play screen: the well, the next-piece box, level and score, the fall timer that drives the
// game tick by tick, and the keys that move, rotate, drop and pause the piece.
#pragma once

#include "game/draw_board.h"
#include "game/rules.h"
#include "toolkit/toolkit.h"

#include <functional>
#include <memory>

namespace quonder {

class App;

// Makes the random source of one load of the play screen. The program seeds a generator from the
// clock; tests hand in fixed sequences.
using RandomFactory = std::function<std::unique_ptr<RandomSource>()>;

// The random source of the current load: a new one is put in at each load, behind one reference
// that the rules keep.
class LoadRandom : public RandomSource {
  public:
    void Reseed(std::unique_ptr<RandomSource> source) { source_ = std::move(source); }
    double next() override;

  private:
    std::unique_ptr<RandomSource> source_;
};

class frmGame : public Form, private BoardView {
  public:
    explicit frmGame(quonder::App& program);

    PictureBox Picture2{*this};
    PictureBox picNextPiece{*this};
    Label Label1{*this};
    Label Label3{*this};
    Label lblLevel{*this};
    Label Label2{*this};
    Label lblScore{*this};
    // The hidden sources of the drawing, beyond the window's right edge.
    PictureBox Picture3{*this};
    PictureBox Picture1{*this};
    PictureBox Picture4{*this};
    Timer Timer1{*this};

    // The tile positions on the tile sheets, filled by the load.
    TileTable TileXY{};

    // The game's random numbers, seeded at every load; the next-level fill draws from them too.
    RandomSource& Random() { return random_; }

  protected:
    void Design() override;

  private:
    void Form_Load();
    void Form_KeyDown(int16_t KeyCode, int16_t Shift);
    void Form_MouseDown(int16_t Button, int16_t Shift, int X, int Y);
    // Escape: the menu in this window's place, this window hidden with its fall stopped.
    void LeaveForMenu();
    // One tick of the rules, then the level-complete notice or the game over that it calls for.
    void Timer1_Timer();
    void LevelComplete();
    void GameOver();

    // What the rules need of the screen.
    void DrawBoard() override;
    void Refresh() override { Form::Refresh(); }
    void Pause(int ms) override;
    void ShowScore(const std::string& text) override { lblScore.Caption = text; }

    quonder::App& program_;
    RandomFactory randomFactory_;
    // The built-in pictures, painted at the first load.
    struct Pictures {
        PictureHandle background, emptyWell, nextBox, wellTiles, previewTiles;
    };
    Pictures pictures_;
    LoadRandom random_;
    Rules rules_;
    // False from the start of a load until TileXY is filled: the well and the box keep their
    // built-in pictures until the first tick draws them.
    bool drawing_ = false;
};

} // namespace quonder
