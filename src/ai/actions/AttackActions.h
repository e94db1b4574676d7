#pragma once
// The "Attack" folder: firing a gun in bursts or continuously, reloading it, throwing a grenade.

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"

namespace kestrel::ai {

// Aims at Target and alternates pauses of Wait seconds with bursts of Duration seconds until more
// than Count bursts are done. Scratch: Time (seconds in the phase), Count (phases completed; even
// phases pause, odd ones fire).
class BurstFire final : public BaseAction {
public:
    Value Target{glm::vec3(0.0f), ValueType::Vector3};
    Value Count{3.0f};
    Value Wait{0.25f};
    Value Duration{1.0f};

    BurstFire() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// Fires at Target, avoiding friends, until it cannot (no gun, or an empty magazine it may not or
// cannot reload) or the node is left; reloads an empty magazine when AutoReload.
class Fire final : public BaseAction {
public:
    Value Target{glm::vec3(0.0f), ValueType::Vector3};
    Value AutoReload{true};

    Fire() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// Reloads an empty magazine; done once bullets are loaded.
class Reload final : public BaseAction {
public:
    Reload() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// Throws a grenade at Target; succeeds when the throw is over. Scratch: IsThrowing (thrown).
class ThrowGrenade final : public BaseAction {
public:
    Value Target{glm::vec3(0.0f), ValueType::Vector3};

    ThrowGrenade() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
