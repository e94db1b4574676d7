#pragma once
// The "Roll" folder: one roll along a direction, away from or toward a position. Enter picks the
// compass angle (scratch Angle); the update asks for the roll until it begins (HasStarted) and
// finishes once it is over.

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"

namespace kestrel::ai {

class Roll final : public BaseAction {
public:
    Value Direction{ai::Direction::Forward};

    Roll() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    void Enter(State& state, std::int32_t layer, ActionState& values) const override;
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// Rolls away from Position, or up to 150 degrees to either side of that when the navigation mesh
// is blocked that way; without a free way it finishes without rolling (scratch IsInvalid).
class RollFrom final : public BaseAction {
public:
    Value Position{glm::vec3(0.0f), ValueType::Vector3};

    RollFrom() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    void Enter(State& state, std::int32_t layer, ActionState& values) const override;
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

class RollTowards final : public BaseAction {
public:
    Value Position{glm::vec3(0.0f), ValueType::Vector3};

    RollTowards() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    void Enter(State& state, std::int32_t layer, ActionState& values) const override;
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
