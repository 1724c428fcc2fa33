// The two desktop calls the screens use to be dragged by their background: ReleaseCapture, then
// SendMessageA with WM_NCLBUTTONDOWN and HTCAPTION, as a press on a title bar would. They take the
// Application explicitly, since the program keeps no global state.
#pragma once

#include "toolkit/application.h"

#include <cstdint>

namespace quonder {

constexpr uint32_t WM_NCLBUTTONDOWN = 0xA1;
constexpr intptr_t HTCAPTION = 2;

// Lets go of the mouse. The toolkit holds the mouse only during a window move (SendMessageA
// below), and lets go of it itself when the move ends; handlers that run meanwhile (timers) have
// nothing to let go of. So this only reports success (nonzero).
int32_t ReleaseCapture(Application& app);

// Only WM_NCLBUTTONDOWN with HTCAPTION does anything: the window follows the pointer until the
// mouse button is released, and the call returns then (timers tick meanwhile). Returns 0.
intptr_t SendMessageA(Application& app, NativeWindow hWnd, uint32_t msg, uintptr_t wParam, intptr_t lParam);

} // namespace quonder
