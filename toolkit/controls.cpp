// The controls: z-order within containers, geometry, drawing, text box editing, picture areas and
// timers.
#include "toolkit/controls.h"

#include "base/utf8.h"
#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/keys.h"
#include "toolkit/paint.h"

#include <algorithm>

namespace quonder {

// ---- Container ----

namespace {
// Removes every occurrence of `c` from `v` and keeps the others in order; a pointer that is absent
// leaves `v` unchanged.
void Erase(std::vector<Control*>& v, Control* c) {
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
}
} // namespace

// `designed_` records the design's z-order for ResetOrder. `children_` is the live order, and its
// end is the front.
void Container::Adopt(Control& c) {
    designed_.push_back(&c);
    children_.push_back(&c);
}
// The Control constructor has already adopted `c` as designed. This takes it out of `designed_`,
// so ResetOrder leaves it out, and puts it once at the front of `children_`.
void Container::AdoptAtRunTime(Control& c) {
    Erase(designed_, &c);
    Erase(children_, &c);
    children_.push_back(&c);
}
// Once out of both lists, `c` is neither drawn through Children() nor brought back by ResetOrder.
void Container::Remove(Control& c) {
    Erase(designed_, &c);
    Erase(children_, &c);
}
void Container::ToFront(Control& c) {
    Erase(children_, &c);
    children_.push_back(&c);
}
// Inserting at the start puts `c` at the bottom, because `children_` runs from bottom to front.
void Container::ToBack(Control& c) {
    Erase(children_, &c);
    children_.insert(children_.begin(), &c);
}
// Any run-time ZOrder changes are discarded. Run-time array elements are dropped from the live
// order too, because they are not in `designed_`.
void Container::ResetOrder() {
    children_ = designed_;
}

// ---- Control ----

Control::Control(Container& parent) : container_(&parent) {
    // Every control is registered here as designed, including array elements made at run time;
    // ControlArrayBase then moves those with AdoptAtRunTime.
    parent.Adopt(*this);
}

void Control::Touch() const {
    ParentForm().LoadForm();
}

// Changes made before the window is loaded neither ask for a redraw nor reach OnChanged; the
// design is applied without them.
void Control::Changed(const PropertyBase& which) {
    Form& f = ParentForm();
    if (!f.IsLoaded()) return;
    FormInternals::Invalidate(f);
    OnChanged(which);
}

bool Control::Designing() const {
    return FormInternals::Designing(ParentForm());
}

void Control::Invalidate() {
    FormInternals::Invalidate(ParentForm());
}

void Control::Move(int left, int top, int width, int height) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
}

void Control::ZOrder(int position) {
    // Loads the window first, so the reorder is not undone when the design is applied. Any
    // position other than 0 sends the control to the back.
    Touch();
    if (position == 0)
        container_->ToFront(*this);
    else
        container_->ToBack(*this);
    Invalidate();
}

// Adds the Left and Top of each enclosing control until it reaches the window, which has no
// `self_`. For example, a control at (5,3) in a frame at (10,20) gives (15,23). Raw reads keep it
// from loading anything.
Rect Control::WindowRect() const {
    int x = Left.raw(), y = Top.raw();
    for (const Container* c = container_; c->self_; c = c->self_->container_) {
        x += c->self_->Left.raw();
        y += c->self_->Top.raw();
    }
    return Rect{x, y, Width.raw(), Height.raw()};
}

Rect Control::ShownRect() const {
    const Form& f = ParentForm();
    if (!f.IsLoaded() || !Visible.raw()) return Rect{};
    Rect r = WindowRect();
    // One hidden ancestor hides the whole control. Otherwise the rectangle is cut to each
    // ancestor's rectangle and then to the window.
    for (const Container* c = container_; c->self_; c = c->self_->container_) {
        if (!c->self_->Visible.raw()) return Rect{};
        r = Intersect(r, c->self_->WindowRect());
    }
    r = Intersect(r, Rect{0, 0, f.Width.raw(), f.Height.raw()});
    return Empty(r) ? Rect{} : r;
}

// ---- Label ----

void Label::Draw(Surface& dst, const Rect& r, const Rect& clip) {
    if (BackStyle.raw() == vbOpaque) FillRect(dst, r, clip, BackColor.raw());
    if (Enabled.raw()) {
        DrawText(dst, r, clip, Caption.raw(), Font.raw(), ForeColor.raw(), Alignment.raw());
    } else {
        // Greyed: a white copy one pixel down and right, under a grey one (embossed).
        DrawText(dst, Rect{r.x + 1, r.y + 1, r.w, r.h}, clip, Caption.raw(), Font.raw(), Rgb(255, 255, 255),
                 Alignment.raw());
        DrawText(dst, r, clip, Caption.raw(), Font.raw(), Rgb(128, 128, 128), Alignment.raw());
    }
}

// ---- TextBox ----

namespace {

// Byte offsets of the characters of a UTF-8 text, as drawn, and its length as the last entry.
std::vector<std::size_t> CharStarts(const std::string& s) {
    // For "aé", where é takes two bytes, this gives {0,1,3}. The size minus one is the character
    // count.
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < s.size(); i += ReadUtf8(s, i).length)
        out.push_back(i);
    out.push_back(s.size());
    return out;
}

std::string Utf8(int32_t cp) {
    std::string out;
    AppendUtf8(out, static_cast<char32_t>(cp));
    return out;
}

bool Typeable(int32_t ch) {
    // Rejects control codes below 32 (Backspace is handled earlier), DEL, values past the last
    // code point, and surrogates, which UTF-8 cannot encode.
    return ch >= 32 && ch != 127 && ch <= 0x10FFFF && !(ch >= 0xD800 && ch <= 0xDFFF);
}

} // namespace

void TextBox::SetFocus() {
    Touch();
    FormInternals::SetFocusTo(ParentForm(), this);
}

bool TextBox::HasFocus() const {
    return ParentForm().ActiveControl() == this;
}

void TextBox::OnChanged(const PropertyBase& which) {
    if (&which != &Text) return;
    // Text set by code puts the caret at its end; editing places the caret itself.
    const int n = static_cast<int>(CharStarts(Text.raw()).size()) - 1;
    caret_ = editing_ ? std::min(caret_, n) : n;
    if (!Designing()) detail::Raise(Change);
}

void TextBox::EditKey(int16_t keyCode) {
    const std::string text = Text.raw();
    const std::vector<std::size_t> at = CharStarts(text);
    const int n = static_cast<int>(at.size()) - 1;
    // The caret is clamped because `caret_` can be out of range, for example after Text shrank.
    const int caret = std::clamp(caret_, 0, n);
    switch (keyCode) {
    case VK_LEFT:
        caret_ = std::max(0, caret - 1);
        break;
    case VK_RIGHT:
        caret_ = std::min(n, caret + 1);
        break;
    case VK_HOME:
        caret_ = 0;
        break;
    case VK_END:
        caret_ = n;
        break;
    case VK_DELETE:
        if (Locked.raw() || caret >= n) return;
        // The clamped caret is stored before the text changes, so OnChanged's cap keeps it.
        // Example: "abc" with the caret at 1 gives at={0,1,2,3}, so the text becomes "a" + "c".
        caret_ = caret;
        SetEditedText(text.substr(0, at[caret]) + text.substr(at[caret + 1]));
        // No Invalidate is needed here; the new Text goes through Changed, which asks for the
        // redraw.
        return;
    default:
        return;
    }
    Invalidate();
}

void TextBox::TypeChar(int32_t ch) {
    if (Locked.raw()) return;
    const std::string text = Text.raw();
    const std::vector<std::size_t> at = CharStarts(text);
    const int n = static_cast<int>(at.size()) - 1;
    const int caret = std::clamp(caret_, 0, n);
    // Backspace is checked before Typeable, which would reject code 8. With "abc" and the caret at
    // 2, the result is "ac" with the caret at 1.
    if (ch == 8) { // Backspace
        if (caret == 0) return;
        caret_ = caret - 1;
        SetEditedText(text.substr(0, at[caret - 1]) + text.substr(at[caret]));
        return;
    }
    if (!Typeable(ch)) return;
    // The limit counts characters, not bytes. At the limit, typing is dropped but Backspace still
    // works.
    if (MaxLength.raw() > 0 && n >= MaxLength.raw()) return;
    caret_ = caret + 1;
    SetEditedText(text.substr(0, at[caret]) + Utf8(ch) + text.substr(at[caret]));
}

void TextBox::SetEditedText(const std::string& text) {
    editing_ = true;
    // The guard clears `editing_` however the assignment returns, including when a Change handler
    // throws.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{editing_};
    Text = text;
}

void TextBox::Draw(Surface& dst, const Rect& r, const Rect& clip) {
    FillRect(dst, r, clip, BackColor.raw());
    const std::string& text = Text.raw();
    const quonder::Font& font = Font.raw();
    const std::vector<std::size_t> at = CharStarts(text);
    const int caret = std::clamp(caret_, 0, static_cast<int>(at.size()) - 1);
    // The caret's position in pixels is the drawn width of the characters before it.
    const int caretAt = TextWidth(font, std::string_view(text).substr(0, at[caret]));
    const int w = TextWidth(font, text);
    int x = r.x + 2;
    if (Alignment.raw() == quonder::Alignment::Center)
        x = r.x + (r.w - w) / 2;
    else if (Alignment.raw() == quonder::Alignment::Right)
        x = r.x + r.w - 2 - w;
    Rect textClip = clip;
    // The fit test includes one extra pixel so that a caret after the last character stays inside
    // the box.
    if (x >= r.x && x + w + 1 <= r.x + r.w) {
        scroll_ = 0; // the text and a caret after it fit: placed by the alignment
    } else {
        // Too wide: the text runs from the left margin, scrolled sideways just enough to keep the
        // caret between the margins, and no further than its end.
        const int view = std::max(1, r.w - 4);
        if (caretAt < scroll_)
            scroll_ = caretAt;
        else if (caretAt + 1 > scroll_ + view)
            scroll_ = caretAt + 1 - view;
        scroll_ = std::clamp(scroll_, 0, std::max(0, w + 1 - view));
        x = r.x + 2 - scroll_;
        textClip = Intersect(clip, Rect{r.x + 2, r.y, view, r.h});
    }
    const int y = r.y + 1;
    // One line: the box given to DrawText is as wide as the text, so nothing wraps.
    DrawText(dst, Rect{x, y, w + 1, std::max(r.h - 1, LineHeight(font))}, textClip, text, font,
             ForeColor.raw(), quonder::Alignment::Left);
    // The caret is one pixel wide and one line high, and it is clipped like the text.
    if (HasFocus()) FillRect(dst, Rect{x + caretAt, y, 1, LineHeight(font)}, textClip, ForeColor.raw());
}

// ---- Frame, Shape, Image ----

void Frame::Draw(Surface& dst, const Rect& r, const Rect& clip) {
    FillRect(dst, r, clip, BackColor.raw());
}

void Shape::Draw(Surface& dst, const Rect& r, const Rect& clip) {
    if (BackStyle.raw() == vbOpaque) FillRect(dst, r, clip, BackColor.raw());
    FrameRect(dst, r, BorderWidth.raw(), clip, BorderColor.raw());
}

void Image::Draw(Surface& dst, const Rect& r, const Rect& clip) {
    // Draws only when a picture is set, unscaled, from the rectangle's corner.
    if (const PictureHandle& p = Picture.raw()) Blit(dst, r.x, r.y, *p, clip);
}

// ---- PictureBox ----

Surface& PictureBox::hDC() {
    // Any caller may write through the returned surface, so the window is loaded and marked for
    // recomposition first. While the box is shared, the picture is copied so the writes stay in
    // this box.
    Touch();
    Invalidate();
    if (shared_) {
        surface_ = *Picture.raw();
        shared_ = false;
    }
    return surface_;
}

const Surface& PictureBox::Image() const {
    Touch();
    return Shown();
}

void PictureBox::Restart(bool share) {
    // Negative sizes count as zero. The box shares only when the picture is well formed and
    // exactly the box's size.
    const int w = std::max(0, Width.raw());
    const int h = std::max(0, Height.raw());
    const PictureHandle& p = Picture.raw();
    shared_ = share && p && p->width == w && p->height == h && WellFormed(*p);
    if (shared_) {
        surface_ = Surface();
        return;
    }
    surface_ = Surface(w, h, BackColor.raw());
    // Otherwise a fresh BackColor surface is made, with the picture drawn at its corner and
    // clipped to it.
    if (p) Blit(surface_, 0, 0, *p, Rect{0, 0, surface_.width, surface_.height});
}

void PictureBox::OnChanged(const PropertyBase& which) {
    // During design no rebuild happens here; AfterLoad rebuilds once the design is applied.
    if (Designing()) return;
    if (&which == &Width || &which == &Height) {
        // A new size keeps what was drawn where old and new overlap (a box that still shows just
        // its picture shows it again at the new size).
        if (shared_) {
            Restart();
            return;
        }
        // The old surface is moved out before Restart replaces it, then drawn back over the new
        // one. Parts outside the old size show the back colour and picture.
        Surface old = std::move(surface_);
        Restart(false);
        Blit(surface_, 0, 0, old, Rect{0, 0, surface_.width, surface_.height});
    } else if (&which == &BackColor || &which == &Picture) {
        Restart();
    }
}

void PictureBox::Draw(Surface& dst, const Rect& r, const Rect& clip) {
    const Surface& shown = Shown();
    // The back colour is filled only where the surface would not cover the rectangle, for example
    // before the first Restart.
    if (shown.width < r.w || shown.height < r.h) FillRect(dst, r, clip, BackColor.raw());
    Blit(dst, r.x, r.y, shown, clip);
}

// ---- Timer ----

Timer::Timer(Container& parent) : form_(&parent.ParentForm()) {
    // A timer is registered with the window, not a container, so it has no place in any z-order
    // and draws nothing.
    FormInternals::Adopt(*form_, *this);
}

void Timer::Touch() const {
    form_->LoadForm();
}

void Timer::Changed(const PropertyBase&) {
    // Each change notified here restarts the count, but only once the window is loaded and its
    // design applied.
    if (form_->IsLoaded() && !FormInternals::Designing(*form_)) Restart();
}

void Timer::Restart() {
    // A negative Interval counts as 0. Example: Now() 1000 with Interval 50 makes the tick due at
    // 1050.
    due_ = form_->App().Desktop().Now() + static_cast<uint64_t>(std::max(0, Interval.raw()));
}

} // namespace quonder
