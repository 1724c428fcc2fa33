// Writes a picture of the labels the screens use, white on the screens' dark grey, so a person
// can check that the text reads well: text_sample [out.png]. Label boxes are outlined in a
// lighter grey to show the alignment.
#include "toolkit/text.h"

#include <cstdio>
#include <string>

using namespace quonder;

namespace {

struct Sample {
    Rect box;
    std::string text;
    Font font;
    Alignment align;
};

// Draws a one-pixel frame of colour c just outside r, so it touches the box without covering any
// pixel the text may use. For r = {16, 16, 129, 25} the frame runs over columns 15 to 145 and rows
// 15 to 41. Every sample box starts at 16 and ends well inside the 460 by 530 surface, so the
// frame never leaves it.
void Outline(Surface& s, const Rect& r, Color c) {
    for (int x = r.x - 1; x <= r.x + r.w; ++x)
        s.at(x, r.y - 1) = s.at(x, r.y + r.h) = c;
    for (int y = r.y - 1; y <= r.y + r.h; ++y)
        s.at(r.x - 1, y) = s.at(r.x + r.w, y) = c;
}

} // namespace

int main(int argc, char** argv) {
    // The first argument names the output file; without one the picture goes to text_sample.png, a
    // relative path.
    const std::string path = argc > 1 ? argv[1] : "text_sample.png";
    const Font bold12{"MS Sans Serif", 12, true, false};
    const Font bold13{"MS Sans Serif", 13.5, true, false};
    // The samples include a caption with a doubled blank, text long enough to wrap, and a last one
    // with "\r\n" breaks and characters outside ASCII, so wrapping, line breaks and UTF-8 all show
    // in the picture.
    const Sample samples[] = {
        {{16, 16, 129, 25}, "Continue Game", bold12, Alignment::Center},
        {{160, 16, 25, 25}, "?", bold13, Alignment::Center},
        {{200, 16, 129, 25}, "Ok", bold13, Alignment::Center},
        {{16, 56, 329, 49},
         "Congratulations, Level Complete (Press Spacebar to continue)",
         bold13,
         Alignment::Center},
        {{16, 120, 297, 65},
         "Congratulations, You Set a New  High Score",
         {"MS Sans Serif", 18, true, false},
         Alignment::Center},
        {{16, 200, 425, 30}, "Normal Pieces", {"MS Sans Serif", 18, true, true}, Alignment::Center},
        {{16, 240, 417, 25}, "Configurable Controls:", {"MS Sans Serif", 12, true, true}, Alignment::Center},
        {{16, 275, 121, 17}, "Pause", bold12, Alignment::Left},
        {{200, 275, 113, 25}, "Escape", {"MS Sans Serif", 12, false, false}, Alignment::Center},
        {{16, 310, 361, 41},
         "This piece will remove all pieces the same colour as the piece that it lands on-top of. ",
         {"MS Sans Serif", 12, false, false},
         Alignment::Left},
        {{16, 360, 425, 25}, "Enter Name", {"MS Sans Serif", 13.5, false, false}, Alignment::Center},
        {{16, 390, 425, 25}, "(12 Character Max)", {"MS Sans Serif", 9.75, false, false}, Alignment::Center},
        {{16, 420, 145, 23}, "Quonder Player", {"MS Sans Serif", 9.75, true, false}, Alignment::Center},
        {{170, 420, 105, 23}, "1,234,567", {"MS Sans Serif", 9.75, true, false}, Alignment::Center},
        {{290, 420, 150, 23}, "8.25 pt: Level 12", {"MS Sans Serif", 8.25, false, false}, Alignment::Left},
        {{16, 455, 249, 60}, "Programming\r\nJosé Müller\r\nÆøå — “quotes” ½", bold12, Alignment::Center},
    };
    // A dark grey background, with outlines at 96 between it and the white text, so a box edge is
    // visible without competing with the letters.
    Surface s(460, 530, Rgb(64, 64, 64));
    for (const auto& sample : samples) {
        Outline(s, sample.box, Rgb(96, 96, 96));
        // The box is passed as both the layout box and the clip, so text that overflows its label
        // is cut at the label's edge, as it would be on the screen.
        DrawText(s, sample.box, sample.box, sample.text, sample.font, Rgb(255, 255, 255), sample.align);
    }
    // WritePng returns false on failure; the exit status of 1 lets a script notice that no picture
    // was written.
    if (!WritePng(s, path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("wrote %s\n", path.c_str());
    return 0;
}
