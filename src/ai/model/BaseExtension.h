#pragma once
// BaseExtension: the contract of every extension, a small per-frame behaviour that runs beside an
// action node's action (moving, aiming, firing, crouching). Shared like actions: the run operations
// are const and keep their changes in the per-character ExtensionState. Owned by its extension node.
//
// The static operations read class metadata of any action or extension class from its descriptor
// (pass T::StaticClass(), or object.Descriptor()).

#include "ai/model/ActionState.h"
#include "ai/model/Attachment.h"
#include "ai/model/ExtensionClass.h"

#include <cstdint>
#include <string_view>

namespace kestrel::ai {

class State;
struct ClassDescriptor;

class BaseExtension : public Attachment {
public:
    [[nodiscard]] ExtensionClass Class() const noexcept { return _class; }
    [[nodiscard]] std::string_view Name() const noexcept { return _name; }

    // When the owning action node is entered.
    virtual void Begin(State& state, std::int32_t layer, ExtensionState& values) const;
    // Once per frame while the node is current and its action has not finished (also while holding).
    virtual void Update(State& state, std::int32_t layer, ExtensionState& values) const;
    // When the node is left.
    virtual void End(State& state, std::int32_t layer, ExtensionState& values) const;

    // The class's name without a trailing "Extension" (when the name is longer than that suffix).
    [[nodiscard]] static std::string_view GetName(const ClassDescriptor& type) noexcept;
    // The class's extension class; Move when it declares none.
    [[nodiscard]] static ExtensionClass GetClass(const ClassDescriptor& type) noexcept;
    // Whether the class admits Move / Aim / Fire / Crouch extensions. Aim and Fire take the first
    // descriptor that is either the specific one or AllowAimAndFire; false without one.
    [[nodiscard]] static bool AllowsMove(const ClassDescriptor& type) noexcept;
    [[nodiscard]] static bool AllowsAim(const ClassDescriptor& type) noexcept;
    [[nodiscard]] static bool AllowsFire(const ClassDescriptor& type) noexcept;
    [[nodiscard]] static bool AllowsCrouch(const ClassDescriptor& type) noexcept;

protected:
    explicit BaseExtension(const ClassDescriptor& descriptor) noexcept;

private:
    ExtensionClass _class;
    std::string_view _name; // points into the static descriptor
};

} // namespace kestrel::ai
