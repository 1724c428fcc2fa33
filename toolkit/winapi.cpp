// ReleaseCapture and SendMessageA for dragging a window by its background.
#include "toolkit/winapi.h"

namespace quonder {

int32_t ReleaseCapture(Application&) {
    return 1;
}

intptr_t SendMessageA(Application& app, NativeWindow hWnd, uint32_t msg, uintptr_t wParam, intptr_t) {
    if (msg == WM_NCLBUTTONDOWN && wParam == static_cast<uintptr_t>(HTCAPTION)) app.MoveWithPointer(hWnd);
    return 0;
}

} // namespace quonder
