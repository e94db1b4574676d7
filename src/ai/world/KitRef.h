#pragma once
// KitRef: a reference to a kit object (character, cover, gun, grenade) seen through one of the AI's
// interfaces. Header-only, like every interface of this folder that the AI state includes, so the
// AI run time links without the kit or the engine.
//
// The interfaces are plain C++ classes, not engine objects, so a KitRef pairs the interface pointer
// with a handle to the engine object whose destruction ends it (normally the component that
// implements the interface). It reads as none from the moment that object is destroyed.

#include "platform/core/Object.h"

#include <cstddef>
#include <type_traits>

namespace kestrel::ai {

template <class I> class KitRef {
public:
    KitRef() noexcept = default;
    KitRef(std::nullptr_t) noexcept {}
    // target lives exactly as long as owner (none when either is none).
    KitRef(platform::Object* owner, I* target) noexcept
        : m_owner(owner != nullptr && target != nullptr ? owner : nullptr),
          m_target(owner != nullptr ? target : nullptr) {}
    // An engine object that implements the interface itself.
    template <class T>
    requires(std::is_base_of_v<platform::Object, T>&& std::is_convertible_v<T*, I*>) KitRef(T* target)
    noexcept : KitRef(static_cast<platform::Object*>(target), static_cast<I*>(target)) {}
    // The same object seen through a base interface.
    template <class U>
    requires(std::is_convertible_v<U*, I*> && !std::is_same_v<U, I>) KitRef(const KitRef<U>& other)
    noexcept : m_owner(other.Owner()), m_target(other.Get()) {}

    // The interface, or nullptr when empty or when its object is gone.
    [[nodiscard]] I* Get() const noexcept { return m_owner.IsNone() ? nullptr : m_target; }
    [[nodiscard]] I* operator->() const noexcept { return Get(); }
    [[nodiscard]] explicit operator bool() const noexcept { return Get() != nullptr; }
    [[nodiscard]] bool IsNone() const noexcept { return Get() == nullptr; }
    // The engine object that ends the reference.
    [[nodiscard]] const platform::Ref<platform::Object>& Owner() const noexcept { return m_owner; }
    void Reset() noexcept {
        m_owner.Reset();
        m_target = nullptr;
    }

    // Equal when both resolve to the same live interface; two dead or empty references are equal.
    template <class U> [[nodiscard]] bool operator==(const KitRef<U>& other) const noexcept {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    [[nodiscard]] bool operator==(std::nullptr_t) const noexcept { return Get() == nullptr; }

private:
    platform::Ref<platform::Object> m_owner;
    I* m_target = nullptr;
};

} // namespace kestrel::ai
