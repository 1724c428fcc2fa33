// The event loop and its nested loops, timers, Sleep, End, and the routing of every input event
// to its window and control.
#include "toolkit/application.h"

#include "toolkit/controls.h"
#include "toolkit/form.h"

#include <algorithm>

namespace quonder {

namespace {
void Erase(std::vector<Form*>& v, Form* f) {
    v.erase(std::remove(v.begin(), v.end(), f), v.end());
}

// Counts a handler (or a loop) running for as long as it runs, also when it ends by an exception.
struct Handling {
    explicit Handling(int& count) : count_(count) { ++count_; }
    ~Handling() { --count_; }
    Handling(const Handling&) = delete;
    Handling& operator=(const Handling&) = delete;

  private:
    int& count_;
};
} // namespace

Application::Application(Backend& backend) : backend_(backend) {}

// ---- the collection of loaded windows and the active one ----

NativeWindow Application::Register(Form& f) {
    loaded_.push_back(&f);
    return windows_.Create(Rect{f.Left.raw(), f.Top.raw(), f.Width.raw(), f.Height.raw()},
                           f.Icon.raw().get());
}

void Application::Forget(Form& f) {
    Erase(loaded_, &f);
    Erase(front_, &f);
    if (press_.form == &f) press_ = Press{};
    if (move_ && move_->form == &f) move_->done = true;
    Deactivate(f);
}

void Application::Activate(Form& f) {
    Erase(shown_, &f);
    shown_.push_back(&f);
    active_ = &f;
}

void Application::Deactivate(Form& f) {
    Erase(shown_, &f);
    if (active_ != &f) return;
    active_ = shown_.empty() ? nullptr : shown_.back();
    // The desktop gives the keyboard back to the window that now takes the keys.
    if (active_ && !ended_) BringToFront(*active_);
}

void Application::WindowChanged() {
    if (handlers_ == 0) SyncWindows();
}

void Application::BringToFront(Form& f) {
    Erase(front_, &f);
    front_.push_back(&f);
    WindowChanged();
}

void Application::DestroyLater(NativeWindow w) {
    windows_.DestroyLater(w);
    WindowChanged();
}

void Application::Compose(Form& f) {
    const int w = std::max(0, f.Width.raw()), h = std::max(0, f.Height.raw());
    FormInternals::Compose(f, windows_.Frame(FormInternals::Native(f), w, h));
}

void Application::Refresh(Form& f) {
    const NativeWindow w = FormInternals::Native(f);
    if (!f.Visible.raw() || !windows_.Shown(w)) return;
    if (FormInternals::NeedsComposing(f)) Compose(f);
    windows_.Present(w);
}

void Application::SyncWindows() {
    for (Form* f : loaded_)
        windows_.Place(FormInternals::Native(*f),
                       Rect{f->Left.raw(), f->Top.raw(), f->Width.raw(), f->Height.raw()});
    // Composed before the windows are shown and presented after, so that a window just shown gets
    // its pixels at once, and only once.
    frames_.clear();
    for (Form* f : loaded_) {
        const NativeWindow w = FormInternals::Native(*f);
        const bool changed = FormInternals::NeedsComposing(*f);
        if (!f->Visible.raw() || (!changed && windows_.Shown(w))) continue;
        if (changed) Compose(*f);
        frames_.push_back(w);
    }
    for (Form* f : front_)
        if (f->Visible.raw()) windows_.Show(FormInternals::Native(*f));
    front_.clear();
    for (NativeWindow w : frames_)
        windows_.Present(w);
    for (Form* f : loaded_)
        if (!f->Visible.raw() && windows_.Shown(FormInternals::Native(*f))) {
            windows_.Hide(FormInternals::Native(*f));
            FormInternals::Invalidate(*f); // its frame went with it: composed again at its show
        }
    windows_.DestroyWaiting();
}

Form* Application::ActiveForm() const {
    if (!modal_.empty()) return modal_.back()->IsLoaded() ? modal_.back() : nullptr;
    return active_;
}

Form* Application::FormOf(NativeWindow w) const {
    if (w == 0) return nullptr;
    for (Form* f : loaded_)
        if (FormInternals::Native(*f) == w) return f;
    return nullptr;
}

bool Application::Blocked(const Form& f) const {
    return !modal_.empty() && modal_.back() != &f;
}

bool Application::TakesInput(const Form& f) const {
    return f.Visible.raw() && f.Enabled.raw() && !Blocked(f);
}

void Application::BringBackActive(const Form& f) {
    Form* active = ActiveForm();
    if (active && active != &f && active->Visible.raw()) BringToFront(*active);
}

bool Application::Alive(const Form& f, uint64_t generation) {
    return f.IsLoaded() && FormInternals::Generation(f) == generation;
}

// ---- loops ----

void Application::Loop(const std::function<bool()>& done, uint64_t until, bool idle) {
    while (!done()) {
        InputEvent e;
        if (!move_ && !deferred_.empty()) {
            e = deferred_.front();
            deferred_.pop_front();
            Dispatch(e);
            continue;
        }
        // Input that waits already is handled first: the screen is brought up to date once for
        // all of it (a held key's presses, a run of pointer moves), before the loop waits.
        if (backend_.PollEvent(e)) {
            Dispatch(e);
            continue;
        }
        SyncWindows();
        const uint64_t limit = idle ? backend_.Now() : until;
        if (backend_.WaitEvent(e, std::min(NextTick(), limit))) {
            Dispatch(e);
            continue;
        }
        if (TickDueTimers()) continue;
        if (limit != WaitForever && backend_.Now() >= limit) return;
    }
}

void Application::CatchEnd(const std::function<void()>& body) {
    const Handling running(loops_);
    try {
        body();
    } catch (const EndProgram&) {
        ended_ = true;
    }
}

void Application::Run() {
    if (ended_) return;
    CatchEnd([this] { Loop([this] { return loaded_.empty(); }, WaitForever, false); });
}

void Application::RunUntilIdle() {
    CatchEnd([this] { Loop([] { return false; }, 0, true); });
}

void Application::RunFor(uint64_t ms) {
    const uint64_t until = backend_.Now() + ms;
    CatchEnd([this, until] { Loop([] { return false; }, until, false); });
}

void Application::RunModal(Form& f) {
    modal_.push_back(&f);
    struct Pop {
        std::vector<Form*>& modal;
        Form* form;
        ~Pop() {
            auto it = std::find(modal.rbegin(), modal.rend(), form);
            if (it != modal.rend()) modal.erase(std::next(it).base());
        }
    } pop{modal_, &f};
    const uint64_t generation = FormInternals::Generation(f);
    const auto loop = [this, &f, generation] {
        Loop([&f, generation] { return !Alive(f, generation); }, WaitForever, false);
    };
    // Inside Run (or another loop that catches the end) End unwinds to that loop; a modal window
    // shown outside any of them catches the end itself, as Run does.
    if (loops_ > 0)
        loop();
    else
        CatchEnd(loop);
}

void Application::End() {
    ended_ = true;
    for (Form* f : Forms())
        f->Unload();
    SyncWindows();
    throw EndProgram{};
}

void Application::Sleep(uint32_t ms) {
    SyncWindows();
    backend_.Sleep(ms);
}

// ---- timers ----

uint64_t Application::NextTick() const {
    uint64_t next = WaitForever;
    for (const Form* f : loaded_)
        for (const Timer* t : FormInternals::Timers(*f))
            if (t->Running()) next = std::min(next, t->due_);
    return next;
}

bool Application::TickDueTimers() {
    struct Due {
        uint64_t due;
        Timer* timer;
        Form* form;
        uint64_t generation;
    };
    const uint64_t now = backend_.Now();
    std::vector<Due> due;
    for (Form* f : loaded_)
        for (Timer* t : FormInternals::Timers(*f))
            if (t->Running() && t->due_ <= now)
                due.push_back(Due{t->due_, t, f, FormInternals::Generation(*f)});
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.due < b.due; });
    bool ticked = false;
    for (const Due& d : due) {
        // An earlier tick may have stopped, restarted or unloaded this one.
        if (!Alive(*d.form, d.generation) || !d.timer->Running() || d.timer->due_ > now) continue;
        d.timer->Restart(); // the next tick counts from this one, unless the handler restarts it
        ticked = true;
        Handling handling{handlers_};
        detail::Raise(d.timer->Tick);
    }
    return ticked;
}

// ---- moving a window with the pointer ----

void Application::MoveWithPointer(NativeWindow w) {
    Form* f = FormOf(w);
    if (!f || move_ || !TakesInput(*f)) return;
    Move m{f, FormInternals::Generation(*f), pointerX_, pointerY_, f->Left.raw(), f->Top.raw(), false};
    move_ = &m;
    SyncWindows(); // the grab needs the window on the screen
    backend_.CaptureMouse(true);
    struct Finish {
        Application& app;
        ~Finish() {
            app.move_ = nullptr;
            app.press_ = Press{};
            app.backend_.CaptureMouse(false);
        }
    } finish{*this};
    Loop([&m] { return m.done || !Alive(*m.form, m.generation); }, WaitForever, false);
}

void Application::DispatchMove(const InputEvent& e) {
    switch (e.type) {
    case EventType::MouseMove:
        pointerX_ = e.screenX;
        pointerY_ = e.screenY;
        if (Alive(*move_->form, move_->generation)) {
            Form& f = *move_->form;
            f.Left = move_->startLeft + (e.screenX - move_->startX); // reaches the desktop at the
            f.Top = move_->startTop + (e.screenY - move_->startY);   // handler's end, as any change
        }
        break;
    case EventType::MouseUp:
        pointerX_ = e.screenX;
        pointerY_ = e.screenY;
        move_->done = true;
        break;
    case EventType::MouseDown:
        break;
    default:
        deferred_.push_back(e);
        break; // keys wait for the end of the move
    }
}

// ---- routing: every input event goes through here ----

void Application::Dispatch(const InputEvent& e) {
    Handling handling{handlers_};
    if (e.type == EventType::EndRequest) {
        detail::Raise(EndRequested);
        End();
    }
    if (move_) {
        DispatchMove(e);
        return;
    }
    switch (e.type) {
    case EventType::KeyDown:
        KeyDown(e);
        break;
    case EventType::Char:
        KeyPress(e);
        break;
    case EventType::KeyUp:
        break;
    case EventType::MouseDown:
    case EventType::MouseUp:
    case EventType::MouseMove:
        Mouse(e);
        break;
    case EventType::CloseRequest:
        CloseRequest(e);
        break;
    case EventType::EndRequest:
        break; // above
    }
}

// Keys go to the active window whatever native window reported them: first to the window's
// handler when it previews keys (or no text box has the focus), then to the focused text box,
// which then edits its text.
void Application::KeyDown(const InputEvent& e) {
    Form* f = ActiveForm();
    if (!f || !f->Enabled.raw()) return;
    const uint64_t generation = FormInternals::Generation(*f);
    TextBox* box = FormInternals::KeyTarget(*f);
    if (!box || f->KeyPreview.raw()) detail::Raise(f->KeyDown, e.keyCode, e.shift);
    if (!box || !Alive(*f, generation)) return;
    detail::Raise(box->KeyDown, e.keyCode, e.shift);
    if (Alive(*f, generation)) box->EditKey(e.keyCode);
}

void Application::KeyPress(const InputEvent& e) {
    Form* f = ActiveForm();
    if (!f || !f->Enabled.raw()) return;
    const uint64_t generation = FormInternals::Generation(*f);
    TextBox* box = FormInternals::KeyTarget(*f);
    int32_t ch = e.charCode;
    if (!box || f->KeyPreview.raw()) detail::Raise(f->KeyPress, ch);
    if (!box || ch == 0 || !Alive(*f, generation)) return;
    detail::Raise(box->KeyPress, ch);
    if (ch != 0 && Alive(*f, generation)) box->TypeChar(ch);
}

// The mouse goes to the topmost visible, enabled control under the pointer that takes the mouse
// (Form::HitTest), else to the window's own surface. A press activates the window and focuses a
// text box; a click is a left press and release over the same control. A press on a window that a
// modal one blocks, or that is disabled, brings the active one back in front, with the keyboard (a
// window manager raises the pressed window).
void Application::Mouse(const InputEvent& e) {
    pointerX_ = e.screenX;
    pointerY_ = e.screenY;
    Form* f = FormOf(e.window);
    if (!f || !TakesInput(*f)) {
        if (e.type == EventType::MouseUp && e.button == LeftButton) press_ = Press{};
        if (f && f->Visible.raw() && e.type == EventType::MouseDown) BringBackActive(*f);
        return;
    }
    const uint64_t generation = FormInternals::Generation(*f);
    Control* c = f->HitTest(e.x, e.y);
    MouseEvents* m = c ? c->Mouse() : nullptr;
    int x = e.x, y = e.y;
    if (c) {
        const Rect r = c->WindowRect();
        x -= r.x;
        y -= r.y;
    }
    switch (e.type) {
    case EventType::MouseDown:
        if (active_ != f) {
            Activate(*f);
            BringToFront(*f);
        }
        if (auto* box = dynamic_cast<TextBox*>(c)) {
            FormInternals::SetFocusTo(*f, box);
            if (!Alive(*f, generation)) return;
        }
        if (e.button == LeftButton) press_ = Press{f, generation, c};
        detail::Raise(m ? m->MouseDown : f->MouseDown, e.button, e.shift, x, y);
        break;
    case EventType::MouseUp:
        if (e.button == LeftButton) {
            const Press p = press_;
            press_ = Press{};
            if (m && p.form == f && p.generation == generation && p.control == c) detail::Raise(m->Click);
        }
        break;
    case EventType::MouseMove:
        detail::Raise(m ? m->MouseMove : f->MouseMove, e.button, e.shift, x, y);
        break;
    default:
        break;
    }
}

// The desktop asks to close a window: the window's CloseRequest runs, after the window, when it
// takes input, was made the active one (what it opens comes above it). A window that a modal one blocks
// brings that one back in front instead, as a press on it does.
void Application::CloseRequest(const InputEvent& e) {
    Form* f = FormOf(e.window);
    if (!f || !f->IsLoaded()) return;
    if (Blocked(*f)) {
        BringBackActive(*f);
        return;
    }
    if (f->Visible.raw() && f->Enabled.raw() && active_ != f) {
        Activate(*f);
        BringToFront(*f);
    }
    detail::Raise(f->CloseRequest);
}

} // namespace quonder
