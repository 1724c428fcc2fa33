// Properties of windows and controls: values that read and assign like plain members, load their
// window on first touch and tell their owner when they change (so it recomposes only then).
#pragma once

#include "toolkit/surface.h"
#include "toolkit/text.h"

#include <concepts>
#include <memory>
#include <ostream>
#include <type_traits>
#include <vector>

namespace quonder {

class PropertyBase;

// A picture shown by a window, picture area or image; shared, never changed once made.
using PictureHandle = std::shared_ptr<const Surface>;
inline PictureHandle MakePicture(Surface s) {
    return std::make_shared<const Surface>(std::move(s));
}

// What a property needs of the window or control that holds it.
class PropertyOwner {
  public:
    PropertyOwner() = default;
    PropertyOwner(const PropertyOwner&) = delete;
    PropertyOwner& operator=(const PropertyOwner&) = delete;

    // Loads the owner's window when it is not loaded (every read and write of a property).
    virtual void Touch() const = 0;
    // A property took a new value (or was assigned, for properties that always notify).
    virtual void Changed(const PropertyBase& which) = 0;

    // Every property back to the value it was constructed with (the window is unloaded).
    void ResetProperties();
    // Every property's value copied from `other`, an owner of the same type (control arrays).
    void CopyProperties(const PropertyOwner& other);

  protected:
    ~PropertyOwner() = default;

  private:
    friend class PropertyBase;
    std::vector<PropertyBase*> properties_;
};

class PropertyBase {
  public:
    explicit PropertyBase(PropertyOwner& owner) : owner_(&owner) { owner.properties_.push_back(this); }
    PropertyBase(const PropertyBase&) = delete;
    PropertyBase& operator=(const PropertyBase&) = delete;

    virtual void Reset() = 0;
    virtual void CopyFrom(const PropertyBase& other) = 0;

  protected:
    ~PropertyBase() = default;
    PropertyOwner* owner_;
};

inline void PropertyOwner::ResetProperties() {
    for (PropertyBase* p : properties_)
        p->Reset();
}
inline void PropertyOwner::CopyProperties(const PropertyOwner& other) {
    for (std::size_t i = 0; i < properties_.size() && i < other.properties_.size(); ++i)
        properties_[i]->CopyFrom(*other.properties_[i]);
}

namespace detail {
inline bool SameValue(const Font& a, const Font& b) {
    return a.Name == b.Name && a.Size == b.Size && a.Bold == b.Bold && a.Underline == b.Underline;
}
template <class T> bool SameValue(const T& a, const T& b) {
    if constexpr (std::equality_comparable<T>)
        return a == b;
    else
        return false;
}
} // namespace detail

// Whether an assignment of the value it already holds still counts as a change.
enum class Notify { OnChange, Always };

template <class T> class Property final : public PropertyBase {
  public:
    explicit Property(PropertyOwner& owner, T initial = T{}, Notify notify = Notify::OnChange)
        : PropertyBase(owner), initial_(initial), value_(std::move(initial)), notify_(notify) {}

    Property& operator=(const T& v) {
        owner_->Touch();
        if (notify_ == Notify::Always || !detail::SameValue(value_, v)) {
            value_ = v;
            owner_->Changed(*this);
        }
        return *this;
    }
    Property& operator=(const Property& other) { return *this = other.get(); }
    template <class U>
    requires std::is_arithmetic_v<T> && std::is_arithmetic_v<U> Property& operator+=(U d) {
        return *this = static_cast<T>(get() + d);
    }
    template <class U>
    requires std::is_arithmetic_v<T> && std::is_arithmetic_v<U> Property& operator-=(U d) {
        return *this = static_cast<T>(get() - d);
    }

    // Reading loads the owner's window when it is not loaded.
    const T& get() const {
        owner_->Touch();
        return value_;
    }
    operator const T&() const { return get(); }
    const T& operator()() const { return get(); }
    const T* operator->() const { return &get(); }

    // The toolkit's own access: never loads, never notifies.
    const T& raw() const { return value_; }
    void SetRaw(const T& v) { value_ = v; }

    void Reset() override { value_ = initial_; }
    void CopyFrom(const PropertyBase& other) override { value_ = static_cast<const Property&>(other).value_; }

  private:
    T initial_;
    T value_;
    Notify notify_;
};

template <class T> struct IsPropertyT : std::false_type {};
template <class T> struct IsPropertyT<Property<T>> : std::true_type {};

template <class T, class U>
requires(!IsPropertyT<U>::value) bool operator==(const Property<T>& a, const U& b) {
    return a.get() == b;
}
template <class T, class U> bool operator==(const Property<T>& a, const Property<U>& b) {
    return a.get() == b.get();
}
template <class T>
requires requires(std::ostream& os, const T& v) {
    os << v;
}
std::ostream& operator<<(std::ostream& os, const Property<T>& p) {
    return os << p.raw();
}

} // namespace quonder
