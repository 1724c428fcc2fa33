// The headless desktop as the tests drive it: the backend's windows, pixels, input and clock, plus
// the pointer on controls found by their rectangle on the screen, and a record of window moves.
#pragma once

#include "toolkit/headless/headless_desktop.h"

#include <map>
#include <utility>
#include <vector>

namespace quonder {

class Control;
class Form;

class TestDesktop : public HeadlessDesktop {
  public:
    using HeadlessDesktop::HeadlessDesktop;

    // Moves to the middle of the part of the control that shows on its window, and clicks or
    // presses there. Throws std::logic_error when the control does not show.
    void MoveOver(const Control& c);
    void Click(const Control& c, int16_t button = LeftButton);
    void PressOn(const Control& c, int16_t button = LeftButton);
    // A click at a point given in a window's own pixels.
    using HeadlessDesktop::ClickAt;
    void ClickAt(const Form& f, int x, int y, int16_t button = LeftButton);

    // Every place the program told each window to move to, oldest first.
    void MoveWindow(NativeWindow w, int x, int y) override;
    std::map<NativeWindow, std::vector<std::pair<int, int>>> moves;
};

} // namespace quonder
