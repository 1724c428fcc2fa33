// The credits screen: the credits text scrolls up through a black viewport between two boxes that
// play the bouncing animation, whose nine frames are read from the program's folder.
#pragma once

#include "toolkit/toolkit.h"

#include <array>
#include <cstdint>
#include <string>

namespace quonder {

class App;

// The credits text: seventeen lines joined by CR LF.
extern const char* const CreditsText;

// The file of animation frame n (1 to 9) in the program's folder.
std::string BounceFramePath(const std::string& programFolder, int16_t n);

class frmCredits : public Form {
  public:
    explicit frmCredits(quonder::App& program);

    PictureBox Picture1{*this};
    // The boxes lie inside the viewport (named as a container: a picture area is no copy).
    PictureBox Picture4{static_cast<Container&>(Picture1)}; // left animation box
    PictureBox Picture3{static_cast<Container&>(Picture1)}; // right animation box
    Label lblCredits{Picture1};
    Label lblOk{*this};
    Timer Timer1{*this}; // the scroll
    Timer Timer2{*this}; // the animation

    // The frame the next animation step shows; 10 turns into 1 at the start of a step.
    int16_t BounceFrame = 0;

  protected:
    void Design() override;

  private:
    void Form_Load();
    void Form_KeyDown(int16_t KeyCode, int16_t Shift);
    void Form_MouseDown(int16_t Button, int16_t Shift, int X, int Y);
    void Form_MouseMove(int16_t Button, int16_t Shift, int X, int Y);
    void lblOk_Click();
    void Timer1_Timer();
    void Timer2_Timer();
    void BackToMenu();
    // The picture of frame n as its file stands now.
    PictureHandle FramePicture(int16_t n);

    // What tells a frame file apart from the one that was read last time.
    struct FileStamp {
        uint64_t device = 0, inode = 0;
        int64_t size = -1, modifiedNs = 0;
        bool operator==(const FileStamp&) const = default;
    };
    // The last reading of one frame file: its picture (none if it could not be read), cut to the
    // boxes' size, which is all of it they show.
    struct FrameReading {
        FileStamp stamp;
        PictureHandle picture;
    };

    quonder::App& program_;
    // Frames 1 to 9 as last read: a file that has not changed since is not decoded again.
    std::array<FrameReading, 9> frames_{};
};

} // namespace quonder
