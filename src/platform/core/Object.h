#pragma once
// Engine objects and the handles that refer to them.
//
// Everything the engine can destroy while others still hold a reference to it (scene objects,
// components, assets such as audio clips) derives from Object. Holders keep a Ref<T>, never a raw
// pointer: a Ref reads as none from the moment its target is destroyed, which is what every
// "a missing object is skipped" rule of the game relies on.
//
// This header stands alone (no scene runtime), so code that only passes references around, such
// as the AI data model, can link without the engine.
//
// Threads: the engine runs on one thread; reference counts are plain integers.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

namespace kestrel::platform {

class Object;

namespace detail {

// Shared by an object and every Ref to it; outlives the object while Refs remain.
struct Anchor {
    Object* target = nullptr;
    std::uint32_t refs = 0;
};

inline void Retain(Anchor* anchor) noexcept {
    if (anchor != nullptr) {
        ++anchor->refs;
    }
}

// GCC 12 cannot follow the count through several inlined releases of one anchor and reports a
// use after free that cannot happen (the last release is the only one that deletes).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
inline void Release(Anchor* anchor) noexcept {
    if (anchor != nullptr && --anchor->refs == 0) {
        delete anchor;
    }
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

} // namespace detail

// What kind of engine object a reference points at; lets a Value tell a scene object from a clip
// without a dynamic cast.
enum class ObjectKind : std::uint8_t { Other, SceneObject, Component, AudioClip, Asset };

// Base of everything that can be referred to by a Ref. Not copyable: a copy is a new object with
// its own identity (see SceneObject templates).
class Object {
public:
    explicit Object(ObjectKind kind) : m_kind(kind), m_anchor(new detail::Anchor{this, 1}) {}
    virtual ~Object() {
        m_anchor->target = nullptr;
        detail::Release(m_anchor);
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] ObjectKind Kind() const noexcept { return m_kind; }

protected:
    // Lets derived classes that do support copying (components copied from a template) start
    // from a fresh identity.
    Object(const Object& other, int /*freshIdentity*/) : m_kind(other.m_kind), m_anchor(new detail::Anchor{this, 1}) {}

private:
    template <class T> friend class Ref;

    ObjectKind m_kind;
    detail::Anchor* m_anchor;
};

// A reference to an engine object that reads as none once the object is destroyed.
// Two Refs are equal when they resolve to the same live object; any two dead or empty Refs are
// equal (a destroyed object counts as none).
template <class T> class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* target) noexcept : m_anchor(target != nullptr ? AnchorOf(target) : nullptr) { detail::Retain(m_anchor); }
    Ref(const Ref& other) noexcept : m_anchor(other.m_anchor) { detail::Retain(m_anchor); }
    Ref(Ref&& other) noexcept : m_anchor(std::exchange(other.m_anchor, nullptr)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
    noexcept : Ref(other.Get()) {}
    ~Ref() { detail::Release(m_anchor); }

    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): retaining first makes self-assignment safe
    Ref& operator=(const Ref& other) noexcept {
        detail::Retain(other.m_anchor);
        detail::Release(m_anchor);
        m_anchor = other.m_anchor;
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            detail::Release(m_anchor);
            m_anchor = std::exchange(other.m_anchor, nullptr);
        }
        return *this;
    }

    // The target, or nullptr when empty or destroyed.
    [[nodiscard]] T* Get() const noexcept { return m_anchor != nullptr ? static_cast<T*>(m_anchor->target) : nullptr; }
    [[nodiscard]] T* operator->() const noexcept {
        T* target = Get();
        assert(target != nullptr && "dereferenced a Ref whose object is gone");
        return target;
    }
    [[nodiscard]] T& operator*() const noexcept { return *operator->(); }
    [[nodiscard]] explicit operator bool() const noexcept { return Get() != nullptr; }
    [[nodiscard]] bool IsNone() const noexcept { return Get() == nullptr; }
    void Reset() noexcept {
        detail::Release(m_anchor);
        m_anchor = nullptr;
    }

    // The same target seen as a more derived type; none when it is not one.
    template <class U> [[nodiscard]] Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

    template <class U> [[nodiscard]] bool operator==(const Ref<U>& other) const noexcept {
        return static_cast<const Object*>(Get()) == static_cast<const Object*>(other.Get());
    }
    [[nodiscard]] bool operator==(std::nullptr_t) const noexcept { return Get() == nullptr; }

private:
    template <class U> friend class Ref;

    static detail::Anchor* AnchorOf(T* target) noexcept { return static_cast<const Object*>(target)->m_anchor; }

    detail::Anchor* m_anchor = nullptr;
};

} // namespace kestrel::platform
