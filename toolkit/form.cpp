// Windows: loading from the design, showing, hiding, unloading, composing, hit testing and focus.
#include "toolkit/form.h"

#include "toolkit/application.h"
#include "toolkit/control_array.h"
#include "toolkit/paint.h"

#include <algorithm>

namespace quonder {

Form::Form(Application& app) : Container(*this), app_(app) {}

Form::~Form() {
    // The controls are gone already (members die before the base); only the native window and
    // the application's record are left to release.
    if (!loaded_) return;
    app_.Forget(*this);
    if (native_) app_.Windows().Destroy(native_);
}

void Form::Touch() const {
    const_cast<Form*>(this)->LoadForm();
}

// Visits every control in the design, containers before what they hold.
void Form::VisitDesigned(const std::vector<Control*>& designed, const std::function<void(Control&)>& f) {
    for (Control* c : designed) {
        f(*c);
        if (Container* k = c->AsContainer()) VisitDesigned(k->designed_, f);
    }
}

void Form::LoadForm() {
    if (loaded_) return;
    loaded_ = true;
    ++generation_;
    designing_ = true;
    Design();
    designing_ = false;
    VisitDesigned(designed_, [](Control& c) { c.AfterLoad(); });
    if (!placed_) Centre();
    native_ = app_.Register(*this);
    dirty_ = true;
    for (Timer* t : timers_)
        if (t->Running()) t->Restart();
    detail::Raise(Load);
}

void Form::Unload() {
    if (!loaded_) return;
    app_.Forget(*this);
    const NativeWindow native = native_;
    native_ = 0;
    loaded_ = false;
    if (native) app_.DestroyLater(native);
    focus_ = nullptr;
    for (ControlArrayBase* a : arrays_)
        a->DropRunTimeElements();
    VisitDesigned(designed_, [](Control& c) {
        c.ResetProperties();
        c.AfterUnload();
        if (Container* k = c.AsContainer()) k->ResetOrder();
    });
    for (Timer* t : timers_) {
        t->ResetProperties();
        t->due_ = 0;
    }
    ResetProperties();
    ResetOrder();
    placed_ = false;
    dirty_ = false;
}

void Form::Centre() {
    int sw = 0, sh = 0;
    app_.Desktop().ScreenSize(sw, sh);
    Left.SetRaw((sw - Width.raw()) / 2);
    Top.SetRaw((sh - Height.raw()) / 2);
}

void Form::Changed(const PropertyBase& which) {
    if (!loaded_) return;
    if (&which == &Left || &which == &Top) {
        placed_ = true;
        if (native_) app_.WindowChanged();
    } else if (&which == &Width || &which == &Height) {
        dirty_ = true;
        if (native_) app_.WindowChanged();
    } else if (&which == &Enabled) {
        return; // routing only: nothing to compose
    } else if (&which == &Icon) {
        if (native_ && Icon.raw()) app_.Windows().SetIcon(native_, *Icon.raw());
    } else if (&which == &Visible) {
        if (designing_) { // a window is shown by Show, not by its design
            Visible.SetRaw(false);
            return;
        }
        if (Visible.raw())
            MakeVisible();
        else {
            Visible.SetRaw(true);
            MakeHidden();
        }
    } else {
        dirty_ = true;
    }
}

void Form::Show(int modal) {
    LoadForm();
    if (!loaded_) return; // its Load unloaded it again
    // A modal window is a dialog of the window it is shown over: the desktop keeps it above that.
    const Form* over = modal == vbModal ? app_.ActiveForm() : nullptr;
    app_.Windows().SetOwner(native_, over && over != this ? over->native_ : 0);
    MakeVisible();
    if (modal == vbModal) app_.RunModal(*this);
}

void Form::Hide() {
    LoadForm();
    if (loaded_) MakeHidden();
}

// Showing and hiding reach the desktop with the handler's other changes (Application::SyncWindows).
void Form::MakeVisible() {
    if (!placed_) {
        Centre();
        placed_ = true;
    }
    Visible.SetRaw(true);
    app_.Activate(*this);
    app_.BringToFront(*this);
}

void Form::MakeHidden() {
    if (!Visible.raw()) return;
    Visible.SetRaw(false);
    app_.Deactivate(*this);
    app_.WindowChanged();
}

void Form::Refresh() {
    LoadForm();
    if (loaded_) app_.Refresh(*this);
}

NativeWindow Form::hWnd() const {
    Touch();
    return native_;
}

void Form::Compose(Surface& frame) {
    const Rect all{0, 0, frame.width, frame.height};
    const PictureHandle& picture = Picture.raw();
    // The back colour shows only where the picture does not cover the window.
    if (!picture || picture->width < all.w || picture->height < all.h)
        FillRect(frame, all, all, BackColor.raw());
    if (picture) Blit(frame, 0, 0, *picture, all);
    DrawChildren(children_, frame, 0, 0, all);
    ++composeCount_;
    dirty_ = false;
}

void Form::DrawChildren(const std::vector<Control*>& children, Surface& dst, int ox, int oy,
                        const Rect& clip) {
    for (Control* c : children) {
        if (!c->Visible.raw()) continue;
        const Rect r{ox + c->Left.raw(), oy + c->Top.raw(), c->Width.raw(), c->Height.raw()};
        const Rect inside = Intersect(r, clip);
        if (Empty(inside)) continue;
        c->Draw(dst, r, inside);
        if (Container* k = c->AsContainer()) DrawChildren(k->Children(), dst, r.x, r.y, inside);
    }
}

// The topmost control under (x, y) that takes the mouse; shapes and disabled controls let it
// through to what lies beneath, and a container passes it on to what it holds.
Control* Form::HitIn(const std::vector<Control*>& children, int ox, int oy, const Rect& clip, int x, int y) {
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Control* c = *it;
        if (!c->Visible.raw()) continue;
        const Rect r{ox + c->Left.raw(), oy + c->Top.raw(), c->Width.raw(), c->Height.raw()};
        const Rect inside = Intersect(r, clip);
        if (!inside.contains(x, y) || !c->TakesMouse()) continue;
        if (Container* k = c->AsContainer())
            if (Control* hit = HitIn(k->Children(), r.x, r.y, inside, x, y)) return hit;
        return c;
    }
    return nullptr;
}

Control* Form::HitTest(int x, int y) {
    if (!loaded_) return nullptr;
    return HitIn(children_, 0, 0, Rect{0, 0, Width.raw(), Height.raw()}, x, y);
}

void Form::SetFocusTo(TextBox* box) {
    if (focus_ == box || !loaded_) return;
    if (box && (!box->Visible.raw() || !box->Enabled.raw())) return;
    TextBox* old = focus_;
    focus_ = box;
    dirty_ = true;
    const uint64_t generation = generation_;
    if (old) detail::Raise(old->LostFocus);
    if (box && loaded_ && generation_ == generation && focus_ == box) detail::Raise(box->GotFocus);
}

TextBox* Form::KeyTarget() const {
    if (!focus_ || !focus_->Enabled.raw() || Empty(focus_->ShownRect())) return nullptr;
    return focus_;
}

} // namespace quonder
