// Everything a window class needs: the application, windows, controls, control arrays, key codes
// and the desktop calls for dragging.
#pragma once

#include "toolkit/application.h"
#include "toolkit/control_array.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/keys.h"
#include "toolkit/winapi.h"
