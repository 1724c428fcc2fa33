// The two set-ups that hand over to the play screen's tick: a new game, and the next level after
// the level-complete notice.
#pragma once

#include <cstdint>

namespace quonder {

class App;

// A colour from a random value r in [0, 1): r * 5 + 1 rounded to the nearest whole number, a half
// going to the even neighbour. 1 and 6 come half as often as 2 to 5. A value outside [0, 1) still
// gives a colour from 1 to 6.
int16_t EvenRoundedColour(double r);

// Empties the well, sets the score to 0, marks a game as in progress and shows the play screen
// at the menu's place with its fall timer running; "Continue Game" is enabled, the menu hidden.
void StartNewGame(App& app);

// The level-complete notice's key: Space sets up the next level (level + 1, rows of random
// blocks at the bottom, a shorter fall every third level), restarts the fall timer and closes
// the notice. Every other key does nothing.
void LevelCompleteKeyDown(App& app, int16_t KeyCode);

} // namespace quonder
