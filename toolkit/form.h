// A window: the base class of every screen. A window class declares its controls as members, wires
// their events in its constructor and sets their design values in Design(); the toolkit builds
// the controls from that design at every load and discards them at every unload.
#pragma once

#include "toolkit/backend.h"
#include "toolkit/controls.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace quonder {

class Application;
class ControlArrayBase;

constexpr int vbModeless = 0, vbModal = 1;

class Form : public PropertyOwner, public Container {
  public:
    explicit Form(Application& app);
    virtual ~Form();

    // Screen position and outer size, in pixels. A window whose position was not set is centred
    // on the screen when first shown.
    Property<int> Left{*this};
    Property<int> Top{*this};
    Property<int> Width{*this, 320};
    Property<int> Height{*this, 240};
    Property<Color> BackColor{*this, Rgb(240, 240, 240)};
    Property<PictureHandle> Picture{*this}; // shown from the top-left corner over BackColor
    Property<PictureHandle> Icon{*this};
    // When true, the window's KeyDown and KeyPress run before those of the focused text box.
    Property<bool> KeyPreview{*this, false};
    // Setting it true shows the window (not modally), false hides it.
    Property<bool> Visible{*this, false};
    // False: the window takes no mouse or key input, and cannot be moved; a press on it brings the
    // active window back in front, with the keyboard (as a press on a window that a modal one
    // blocks does). Its look does not change. Close requests still reach it.
    Property<bool> Enabled{*this, true};

    std::function<void()> Load; // Form_Load: runs at every load, before Show returns
    std::function<void(int16_t KeyCode, int16_t Shift)> KeyDown;
    std::function<void(int32_t& KeyAscii)> KeyPress; // set KeyAscii to 0 to drop the character
    MouseHandler MouseDown;                          // on the window's own surface
    MouseHandler MouseMove;
    // The desktop asks to close the window (there is no close box; nothing happens unless set).
    std::function<void()> CloseRequest;

    // Loads the window if needed, makes it visible, in front and active. With vbModal it then
    // waits, handling events, until the window is unloaded; meanwhile no other window takes
    // mouse or key input.
    void Show(int modal = vbModeless);
    // Out of sight; stays loaded, its timers go on.
    void Hide();
    // Discards the controls (run-time control array elements too); the window class's own
    // member variables keep their values. The next use loads it again from its design.
    void Unload();
    // Loads the window without showing it (what touching any of its properties also does).
    void LoadForm();
    // Composes the window now if something changed, and puts it on the screen.
    void Refresh();

    NativeWindow hWnd() const;
    Application& App() const { return app_; }
    bool IsLoaded() const { return loaded_; }
    // The text box that has this window's keyboard focus, or none.
    TextBox* ActiveControl() const { return loaded_ ? focus_ : nullptr; }
    // How often the window has been composed since it was made (for tests and benchmarks).
    int ComposeCount() const { return composeCount_; }
    // The control that takes the mouse at (x, y) of the window, or nullptr for its own surface.
    Control* HitTest(int x, int y);

  protected:
    // Sets the design values of the window and its controls; runs at every load, before Load.
    virtual void Design() {}

  private:
    friend class FormInternals;

    void Touch() const override;
    void Changed(const PropertyBase& which) override;
    // Draws the window into `frame` (its size: Width by Height), every pixel; nothing else but
    // counting the composition and clearing the flag that asked for it.
    void Compose(Surface& frame);
    void MakeVisible();
    void MakeHidden();
    void Centre();
    void SetFocusTo(TextBox* box);
    TextBox* KeyTarget() const; // the focused box if it can take keys
    static void VisitDesigned(const std::vector<Control*>& designed, const std::function<void(Control&)>& f);
    static void DrawChildren(const std::vector<Control*>& children, Surface& dst, int ox, int oy,
                             const Rect& clip);
    static Control* HitIn(const std::vector<Control*>& children, int ox, int oy, const Rect& clip, int x,
                          int y);

    Application& app_;
    bool loaded_ = false;
    bool designing_ = false;
    bool placed_ = false;     // Left or Top set since the load
    bool dirty_ = false;      // changed since it was last composed
    uint64_t generation_ = 0; // counts loads: tells a handler whether its window was reloaded
    NativeWindow native_ = 0;
    int composeCount_ = 0;
    TextBox* focus_ = nullptr;
    std::vector<Timer*> timers_;
    std::vector<ControlArrayBase*> arrays_;
};

// The toolkit's own access to a window, for its controls and its Application; a screen has no use
// for it. The rest of a window's state is Form's alone.
class FormInternals {
  public:
    // ---- for the controls ----
    // True while the window applies its design (events stay quiet, a window is not shown).
    static bool Designing(const Form& f) { return f.designing_; }
    // Something shown changed: the window is composed again before it is next presented.
    static void Invalidate(Form& f) { f.dirty_ = true; }
    // A timer or control array the window holds, made with it.
    static void Adopt(Form& f, Timer& t) { f.timers_.push_back(&t); }
    static void Adopt(Form& f, ControlArrayBase& a) { f.arrays_.push_back(&a); }
    static void SetFocusTo(Form& f, TextBox* box) { f.SetFocusTo(box); }

    // ---- for the Application ----
    // The native window, 0 while not loaded; never loads.
    static NativeWindow Native(const Form& f) { return f.native_; }
    static uint64_t Generation(const Form& f) { return f.generation_; }
    static const std::vector<Timer*>& Timers(const Form& f) { return f.timers_; }
    static bool NeedsComposing(const Form& f) { return f.dirty_; }
    static void Compose(Form& f, Surface& frame) { f.Compose(frame); }
    static TextBox* KeyTarget(const Form& f) { return f.KeyTarget(); }
};

} // namespace quonder
