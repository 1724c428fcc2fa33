// Control arrays: several controls of one kind under one name, told apart by an index that their
// event handlers receive first. Designed elements always exist; Load(i) makes element i at run
// time from element 0, invisible; unloading the window removes the run-time elements.
#pragma once

#include "toolkit/controls.h"
#include "toolkit/form.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace quonder {

class ControlArrayBase {
  public:
    ControlArrayBase(const ControlArrayBase&) = delete;
    ControlArrayBase& operator=(const ControlArrayBase&) = delete;

  protected:
    explicit ControlArrayBase(Form& form) : form_(&form) { FormInternals::Adopt(form, *this); }
    ~ControlArrayBase() = default;

    void LoadWindow() const { form_->LoadForm(); }
    // Element `c` made at run time as a copy of `first`: in front of its siblings, invisible.
    static void PlaceRunTimeElement(Control& c, const Control& first) {
        c.CopyProperties(first);
        c.Visible.SetRaw(false);
        c.container_->AdoptAtRunTime(c);
        c.AfterLoad();
        c.Invalidate();
    }
    static void RemoveRunTimeElement(Control& c) { c.container_->Remove(c); }

    Form* form_;

  private:
    friend class Form;
    virtual void DropRunTimeElements() = 0;
};

// Events of a whole array, with the element's index first. Kinds without events have none.
template <class T> struct IndexedEvents {
    void Wire(T&, int) {}
};

struct IndexedMouseEvents {
    std::function<void(int Index, int16_t Button, int16_t Shift, int X, int Y)> MouseDown;
    std::function<void(int Index, int16_t Button, int16_t Shift, int X, int Y)> MouseMove;
    std::function<void(int Index)> Click;

    void WireMouse(MouseEvents& m, int i) {
        m.MouseDown = [this, i](int16_t b, int16_t s, int x, int y) {
            if (MouseDown) MouseDown(i, b, s, x, y);
        };
        m.MouseMove = [this, i](int16_t b, int16_t s, int x, int y) {
            if (MouseMove) MouseMove(i, b, s, x, y);
        };
        m.Click = [this, i] {
            if (Click) Click(i);
        };
    }
};

template <> struct IndexedEvents<Label> : IndexedMouseEvents {
    void Wire(Label& c, int i) { WireMouse(c, i); }
};
template <> struct IndexedEvents<Frame> : IndexedMouseEvents {
    void Wire(Frame& c, int i) { WireMouse(c, i); }
};
template <> struct IndexedEvents<PictureBox> : IndexedMouseEvents {
    void Wire(PictureBox& c, int i) { WireMouse(c, i); }
};
template <> struct IndexedEvents<Image> : IndexedMouseEvents {
    void Wire(Image& c, int i) { WireMouse(c, i); }
};
template <> struct IndexedEvents<TextBox> : IndexedMouseEvents {
    std::function<void(int Index, int16_t KeyCode, int16_t Shift)> KeyDown;
    std::function<void(int Index, int32_t& KeyAscii)> KeyPress;
    std::function<void(int Index)> GotFocus;
    std::function<void(int Index)> LostFocus;
    std::function<void(int Index)> Change;

    void Wire(TextBox& c, int i) {
        WireMouse(c, i);
        c.KeyDown = [this, i](int16_t k, int16_t s) {
            if (KeyDown) KeyDown(i, k, s);
        };
        c.KeyPress = [this, i](int32_t& ch) {
            if (KeyPress) KeyPress(i, ch);
        };
        c.GotFocus = [this, i] {
            if (GotFocus) GotFocus(i);
        };
        c.LostFocus = [this, i] {
            if (LostFocus) LostFocus(i);
        };
        c.Change = [this, i] {
            if (Change) Change(i);
        };
    }
};

template <class T> class ControlArray : public IndexedEvents<T>, private ControlArrayBase {
  public:
    // The designed elements (element 0 by default), all held by `parent`.
    explicit ControlArray(Container& parent, std::initializer_list<int> designed = {0})
        : ControlArrayBase(parent.ParentForm()) {
        for (int i : designed)
            Design(i, parent);
    }

    // Declares one more designed element, held by `parent` (elements may sit in different
    // containers of the same window).
    void Design(int index, Container& parent) {
        if (elements_.count(index)) throw std::logic_error(Name(index) + " is designed twice");
        auto& e = elements_[index];
        e.control = std::make_unique<T>(parent);
        e.designed = true;
        this->Wire(*e.control, index);
    }

    // Element `index`; loads the window when needed. A missing element is an error.
    T& operator()(int index) {
        LoadWindow();
        auto it = elements_.find(index);
        if (it == elements_.end()) throw std::out_of_range(Name(index) + " does not exist");
        return *it->second.control;
    }
    T& operator[](int index) { return (*this)(index); }

    bool Exists(int index) const {
        LoadWindow();
        return elements_.count(index) != 0;
    }
    // The indices of the elements that exist, in ascending order.
    std::vector<int> Indices() const {
        LoadWindow();
        std::vector<int> out;
        for (const auto& [i, e] : elements_)
            out.push_back(i);
        return out;
    }

    // Makes element `index` with element 0's properties (position, size, colours, font,
    // caption...), invisible, in front of its siblings. Loading one that exists is an error.
    void Load(int index) {
        LoadWindow();
        if (elements_.count(index)) throw std::logic_error(Name(index) + " is already loaded");
        auto first = elements_.find(0);
        if (first == elements_.end()) throw std::logic_error(Name(0) + " is needed to load " + Name(index));
        auto c = std::make_unique<T>(first->second.control->Parent());
        this->Wire(*c, index);
        PlaceRunTimeElement(*c, *first->second.control);
        elements_[index] = Element{std::move(c), false};
    }

  private:
    struct Element {
        std::unique_ptr<T> control;
        bool designed = false;
    };

    static std::string Name(int index) { return "control array element " + std::to_string(index); }

    void DropRunTimeElements() override {
        for (auto it = elements_.begin(); it != elements_.end();) {
            if (it->second.designed) {
                ++it;
                continue;
            }
            RemoveRunTimeElement(*it->second.control);
            it = elements_.erase(it);
        }
    }

    std::map<int, Element> elements_;
};

} // namespace quonder
