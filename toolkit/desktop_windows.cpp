// Every backend call for windows, each made only when the desktop was told otherwise before.
#include "toolkit/desktop_windows.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace quonder {

DesktopWindows::~DesktopWindows() {
    // Only the windows queued by DestroyLater are destroyed here; windows still recorded in told_
    // get no backend call.
    DestroyWaiting();
}

DesktopWindows::Told& DesktopWindows::Find(NativeWindow w) {
    auto it = std::find_if(told_.begin(), told_.end(), [w](const Told& t) { return t.window == w; });
    // Any window not recorded, because it was never created here or was already destroyed, throws
    // std::out_of_range. Every call that looks up its record does this.
    if (it == told_.end()) throw std::out_of_range("no native window " + std::to_string(w));
    return *it;
}
const DesktopWindows::Told& DesktopWindows::Find(NativeWindow w) const {
    return const_cast<DesktopWindows*>(this)->Find(w);
}

NativeWindow DesktopWindows::Create(const Rect& place, const Surface* icon) {
    // The clamped size is what gets recorded, so later Resize calls compare against it. For
    // example, {10, 20, 0, -5} becomes {10, 20, 1, 1}.
    const Rect r{place.x, place.y, std::max(1, place.w), std::max(1, place.h)};
    const NativeWindow w = backend_.CreateWindow(r.x, r.y, r.w, r.h);
    // The new record is hidden and has no owner, like the new window. A later SetOwner(w, 0)
    // therefore makes no backend call.
    told_.push_back(Told{w, r, false, 0});
    if (icon) backend_.SetIcon(w, *icon);
    return w;
}

void DesktopWindows::Destroy(NativeWindow w) {
    told_.erase(std::remove_if(told_.begin(), told_.end(), [w](const Told& t) { return t.window == w; }),
                told_.end());
    backend_.DestroyWindow(w);
}

void DesktopWindows::DestroyWaiting() {
    std::vector<NativeWindow> doomed;
    // Emptying doomed_ first means a DestroyLater made during these destructions waits for the
    // next call. It also means no window is destroyed twice.
    doomed.swap(doomed_);
    for (NativeWindow w : doomed)
        Destroy(w);
}

void DesktopWindows::SetOwner(NativeWindow w, NativeWindow owner) {
    Told& t = Find(w);
    if (t.owner == owner) return;
    backend_.SetOwner(w, owner);
    t.owner = owner;
}

void DesktopWindows::Resize(Told& t, int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    // For example, if the window was last told 320x240 and is asked for 0x240, the request becomes
    // 1x240. The width differs, so the backend is told.
    if (width == t.place.w && height == t.place.h) return;
    backend_.ResizeWindow(t.window, width, height);
    t.place.w = width;
    t.place.h = height;
}

void DesktopWindows::Place(NativeWindow w, const Rect& place) {
    Told& t = Find(w);
    Resize(t, place.w, place.h);
    if (place.x == t.place.x && place.y == t.place.y) return;
    backend_.MoveWindow(w, place.x, place.y);
    t.place.x = place.x;
    t.place.y = place.y;
}

Surface& DesktopWindows::Frame(NativeWindow w, int width, int height) {
    Resize(Find(w), width, height);
    return backend_.WindowFrame(w, width, height);
}

void DesktopWindows::Show(NativeWindow w) {
    backend_.ShowWindow(w);
    Find(w).shown = true;
}

void DesktopWindows::Hide(NativeWindow w) {
    backend_.HideWindow(w);
    Find(w).shown = false;
}

} // namespace quonder
