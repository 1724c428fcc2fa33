// The program's native windows as the desktop knows them: the one place that tells the backend
// about windows (create, destroy, place, size, icon, owner, show, present, hide), and that keeps,
// for each window, what the desktop was last told. The Application owns it and calls it; a Form
// calls it too, for what reaches the desktop at once: its icon, its owner, and its destruction
// when the window object goes while loaded.
#pragma once

#include "toolkit/backend.h"
#include "toolkit/text.h" // Rect

#include <vector>

namespace quonder {

class DesktopWindows {
  public:
    explicit DesktopWindows(Backend& backend) : backend_(backend) {}
    DesktopWindows(const DesktopWindows&) = delete;
    DesktopWindows& operator=(const DesktopWindows&) = delete;
    // Destroys the windows still waiting for DestroyWaiting.
    ~DesktopWindows();

    // A new hidden window at `place` (each side at least 1 pixel), with `icon` when there is one.
    NativeWindow Create(const Rect& place, const Surface* icon);
    // Destroys the window at once, or at the next DestroyWaiting.
    void Destroy(NativeWindow w);
    void DestroyLater(NativeWindow w) { doomed_.push_back(w); }
    void SetIcon(NativeWindow w, const Surface& icon) { backend_.SetIcon(w, icon); }
    // Makes `w` a dialog of `owner` (0: of none); tells the desktop only of a change.
    void SetOwner(NativeWindow w, NativeWindow owner);

    // Gives the window the size of `place` (each side at least 1 pixel), then moves it to its
    // corner; each only when it differs from what the desktop was last told.
    void Place(NativeWindow w, const Rect& place);
    // The surface to compose the window's next frame in, `width` by `height` pixels: the window
    // is given that size first (Backend::WindowFrame).
    Surface& Frame(NativeWindow w, int width, int height);
    // Whether the desktop was told to show it (and not to hide it since).
    bool Shown(NativeWindow w) const { return Find(w).shown; }
    // Shows it, in front, with the keyboard; puts its frame on the screen; takes it out of sight.
    void Show(NativeWindow w);
    void Present(NativeWindow w) { backend_.Present(w); }
    void Hide(NativeWindow w);
    // Destroys the windows given to DestroyLater, in that order.
    void DestroyWaiting();

  private:
    struct Told {
        NativeWindow window = 0;
        Rect place;
        bool shown = false;
        NativeWindow owner = 0;
    };
    Told& Find(NativeWindow w);
    const Told& Find(NativeWindow w) const;
    // The size of `width` by `height` (each side at least 1 pixel), told when it changed.
    void Resize(Told& t, int width, int height);

    Backend& backend_;
    std::vector<Told> told_; // one per window made and not yet destroyed
    std::vector<NativeWindow> doomed_;
};

} // namespace quonder
