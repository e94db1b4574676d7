#pragma once
// The "Target" folder: choosing, placing, forgetting and sharing the character's target.

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"

namespace kestrel::ai {

class SetTarget final : public BaseAction {
public:
    Value Object;

    SetTarget() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// The target, known to be at Position.
class SetTargetAt final : public BaseAction {
public:
    Value Object;
    Value Position{glm::vec3(0.0f), ValueType::Vector3};

    SetTargetAt() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// Moves the target's last known position; the target itself is left alone.
class SetTargetPosition final : public BaseAction {
public:
    Value Position{glm::vec3(0.0f), ValueType::Vector3};

    SetTargetPosition() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

class UnsetTarget final : public BaseAction {
public:
    UnsetTarget() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// Tells the friends about the target; fails when nobody was told. The state picks whom it tells:
// Distance is read but changes nothing, Team is not read.
class SpreadTargetToFriends final : public BaseAction {
public:
    Value Distance{20.0f};
    Value Team{ActorTeam::Friendly};

    SpreadTargetToFriends() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
