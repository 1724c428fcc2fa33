// The controls a window holds: labels, text boxes, frames, shapes, picture areas, images and
// timers. Plain objects with properties and std::function event handlers.
#pragma once

#include "toolkit/backend.h"
#include "toolkit/property.h"
#include "toolkit/text.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quonder {

class Form;
class Control;

// BackStyle values.
constexpr int16_t vbTransparent = 0, vbOpaque = 1;
// The desktop's colour for highlighted text (white in the standard colour scheme).
constexpr Color vbHighlightText = Rgb(255, 255, 255);

// Twips, the unit some designs are laid out in: 15 to a pixel. Rounds to the nearest pixel.
constexpr int TwipsPerPixel = 15;
constexpr int Twips(int twips) {
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel
                      : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

namespace detail {
// Calls an event handler through a copy: the handler may unload the window that holds it.
template <class Sig, class... A> void Raise(const std::function<Sig>& handler, A&&... args) {
    if (!handler) return;
    std::function<Sig> copy = handler;
    copy(std::forward<A>(args)...);
}
} // namespace detail

// Button, shift state (ShiftMask...) and position within the control or window, in pixels.
using MouseHandler = std::function<void(int16_t Button, int16_t Shift, int X, int Y)>;

// Something that holds controls: a window, a frame or a picture area. Children are kept in
// z-order, the bottom one first; a child's Left and Top are relative to its container.
class Container {
  public:
    Form& ParentForm() const { return *form_; }
    const std::vector<Control*>& Children() const { return children_; }

  protected:
    // `self` is the control that is this container (none for a window).
    explicit Container(Form& form, Control* self = nullptr) : form_(&form), self_(self) {}
    ~Container() = default;

  private:
    friend class Control;
    friend class Form;
    friend class ControlArrayBase;
    void Adopt(Control& c);          // a designed control, put in front of the others
    void AdoptAtRunTime(Control& c); // a control array element made at run time, in front
    void Remove(Control& c);
    void ToFront(Control& c);
    void ToBack(Control& c);
    void ResetOrder(); // the design's z-order again

    Form* form_;
    Control* self_;
    std::vector<Control*> designed_;
    std::vector<Control*> children_;
};

// The mouse events of the controls that take the mouse (all but shapes and timers).
struct MouseEvents {
    MouseHandler MouseDown;
    MouseHandler MouseMove;
    std::function<void()> Click; // left button pressed and released over the control
};

class Control : public PropertyOwner {
  public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    Property<int> Left{*this};
    Property<int> Top{*this};
    Property<int> Width{*this};
    Property<int> Height{*this};
    Property<bool> Visible{*this, true};
    Property<bool> Enabled{*this, true};

    // Position 0 puts the control in front of its siblings, 1 behind them.
    void ZOrder(int position = 0);
    // Sets Left, Top, Width and Height in one go.
    void Move(int left, int top, int width, int height);

    Form& ParentForm() const { return container_->ParentForm(); }
    Container& Parent() const { return *container_; }

    // The control's rectangle in its window's pixels, and the part of it that shows (inside
    // every container and the window; empty when it or a container is hidden). Never loads.
    Rect WindowRect() const;
    Rect ShownRect() const;

  protected:
    explicit Control(Container& parent);

    void Touch() const override;
    void Changed(const PropertyBase& which) override;
    // True while the window is applying its design (events stay quiet).
    bool Designing() const;
    // Asks the window to recompose.
    void Invalidate();

  private:
    friend class Form;
    friend class Application;
    friend class ControlArrayBase;

    // Draws the control: `r` is its rectangle in window pixels, `clip` what of it may be drawn.
    virtual void Draw(Surface& dst, const Rect& r, const Rect& clip) = 0;
    // Whether the mouse stops here (when visible); shapes and disabled controls let it through.
    virtual bool TakesMouse() const { return Enabled.raw(); }
    virtual Container* AsContainer() { return nullptr; }
    virtual MouseEvents* Mouse() { return nullptr; }
    // A property of this control took a new value (the window is loaded).
    virtual void OnChanged(const PropertyBase&) {}
    // The window finished applying its design / was unloaded.
    virtual void AfterLoad() {}
    virtual void AfterUnload() {}

    Container* container_;
};

// Transparent text by default: only the caption is drawn. Disabled, it is drawn greyed and lets
// the mouse through to what lies beneath.
class Label : public Control, public MouseEvents {
  public:
    explicit Label(Container& parent) : Control(parent) {}

    Property<std::string> Caption{*this};
    Property<Color> ForeColor{*this, Rgb(0, 0, 0)};
    Property<int16_t> BackStyle{*this, vbTransparent};
    Property<Color> BackColor{*this, Rgb(240, 240, 240)};
    Property<quonder::Font> Font{*this};
    Property<quonder::Alignment> Alignment{*this, quonder::Alignment::Left};

  private:
    void Draw(Surface& dst, const Rect& r, const Rect& clip) override;
    MouseEvents* Mouse() override { return this; }
};

// A one-line text box: typing, Backspace, Delete, Left, Right, Home and End edit it unless it is
// Locked; a caret shows while it has the focus. No border of its own. Text that fits is placed by
// Alignment; text too wide for the box scrolls sideways to keep the caret in view.
class TextBox : public Control, public MouseEvents {
  public:
    explicit TextBox(Container& parent) : Control(parent) {}

    Property<std::string> Text{*this};
    Property<std::string> Tag{*this};
    Property<Color> BackColor{*this, Rgb(255, 255, 255)};
    Property<Color> ForeColor{*this, Rgb(0, 0, 0)};
    Property<quonder::Font> Font{*this};
    Property<quonder::Alignment> Alignment{*this, quonder::Alignment::Left};
    Property<bool> Locked{*this, false};
    Property<int> MaxLength{*this, 0}; // characters; 0 is no limit

    std::function<void(int16_t KeyCode, int16_t Shift)> KeyDown;
    std::function<void(int32_t& KeyAscii)> KeyPress; // set KeyAscii to 0 to drop the character
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<void()> Change;

    // Gives this box its window's keyboard focus (nothing happens while it is hidden or disabled).
    void SetFocus();
    bool HasFocus() const;
    // The caret's place, in characters from the start of the text.
    int SelStart() const { return caret_; }

  private:
    friend class Application;
    void Draw(Surface& dst, const Rect& r, const Rect& clip) override;
    MouseEvents* Mouse() override { return this; }
    void OnChanged(const PropertyBase& which) override;
    void AfterUnload() override { caret_ = scroll_ = 0; }
    // What a key does to the text after the handlers have seen it.
    void EditKey(int16_t keyCode);
    void TypeChar(int32_t ch);
    void SetEditedText(const std::string& text);

    int caret_ = 0;
    // Pixels of a text too wide for the box that are scrolled out of view on the left.
    int scroll_ = 0;
    bool editing_ = false;
};

// A container with a background colour; clips what it holds.
class Frame : public Control, public Container, public MouseEvents {
  public:
    explicit Frame(Container& parent) : Control(parent), Container(parent.ParentForm(), this) {}

    Property<Color> BackColor{*this, Rgb(240, 240, 240)};

  private:
    void Draw(Surface& dst, const Rect& r, const Rect& clip) override;
    Container* AsContainer() override { return this; }
    MouseEvents* Mouse() override { return this; }
};

// A rectangle: a border drawn inside its edges, filled when opaque. Takes no mouse events.
class Shape : public Control {
  public:
    explicit Shape(Container& parent) : Control(parent) {}

    Property<int16_t> BackStyle{*this, vbTransparent};
    Property<Color> BackColor{*this, Rgb(255, 255, 255)};
    Property<Color> BorderColor{*this, Rgb(0, 0, 0)};
    Property<int> BorderWidth{*this, 1};

  private:
    void Draw(Surface& dst, const Rect& r, const Rect& clip) override;
    bool TakesMouse() const override { return false; }
};

// A picture area: a surface of its own size that keeps what is drawn into it until its window
// unloads. It starts filled with BackColor and its Picture at the top-left corner; setting either
// again starts it afresh. It is a container, and readable wherever it lies.
// While its surface is exactly its Picture (a picture of the box's size, nothing asked to be drawn
// yet), it holds no copy: Image() is the picture itself, and the first hDC() makes the box's own
// surface, so drawing never changes the picture or another box that shows it.
class PictureBox : public Control, public Container, public MouseEvents {
  public:
    explicit PictureBox(Container& parent) : Control(parent), Container(parent.ParentForm(), this) {}

    Property<Color> BackColor{*this, Rgb(240, 240, 240)};
    Property<PictureHandle> Picture{*this};

    // The surface, to copy pixels into (or out of); the window shows what is written at its
    // next composition. The box's own: asking for it ends any sharing with the picture.
    Surface& hDC();
    // The surface, to read: the picture itself while the box holds no copy.
    const Surface& Image() const;

  private:
    void Draw(Surface& dst, const Rect& r, const Rect& clip) override;
    Container* AsContainer() override { return this; }
    MouseEvents* Mouse() override { return this; }
    void OnChanged(const PropertyBase& which) override;
    void AfterLoad() override { Restart(); }
    void AfterUnload() override {
        surface_ = Surface();
        shared_ = false;
    }
    // Back colour, then the picture; with `share`, no copy when the picture covers the box.
    void Restart(bool share = true);
    const Surface& Shown() const { return shared_ ? *Picture.raw() : surface_; }

    Surface surface_;     // empty while shared_
    bool shared_ = false; // the surface is the picture, held by the picture alone
};

// Shows its picture from the top-left corner, cut at its own size.
class Image : public Control, public MouseEvents {
  public:
    explicit Image(Container& parent) : Control(parent) {}

    Property<PictureHandle> Picture{*this};

  private:
    void Draw(Surface& dst, const Rect& r, const Rect& clip) override;
    MouseEvents* Mouse() override { return this; }
};

// Ticks every Interval milliseconds while Enabled and its window is loaded (shown or hidden).
// A tick is due one interval after the timer was turned on or last ticked. Assigning Interval,
// even the value it has, starts the count again, and so does turning Enabled on; assigning true
// to a running timer leaves its count alone (a key handler that keeps "enabling" the fall timer
// must not hold the piece up). A tick that falls due while the program is busy comes once, late.
class Timer : public PropertyOwner {
  public:
    explicit Timer(Container& parent);

    Property<int32_t> Interval{*this, 0, Notify::Always};
    Property<bool> Enabled{*this, true};

    std::function<void()> Tick; // the timer's Timer event

  private:
    friend class Form;
    friend class Application;
    void Touch() const override;
    void Changed(const PropertyBase& which) override;
    bool Running() const { return Enabled.raw() && Interval.raw() > 0; }
    void Restart();

    Form* form_;
    uint64_t due_ = 0;
};

} // namespace quonder
