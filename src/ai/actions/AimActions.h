#pragma once
// The "Aim" folder: aiming at a position and turning the body along a direction, away from or
// toward a position. None ends by aiming; the turns succeed once the body looks the wanted way.

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"

namespace kestrel::ai {

// Aims at Target every update and holds; never ends by itself.
class Aim final : public BaseAction {
public:
    Value Target{glm::vec3(0.0f), ValueType::Vector3};

    Aim() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// Turns along Direction; done once the body looks along it.
class Turn final : public BaseAction {
public:
    Value Direction{ai::Direction::Forward};

    Turn() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// Turns its back on Position.
class TurnFrom final : public BaseAction {
public:
    Value Position{glm::vec3(0.0f), ValueType::Vector3};

    TurnFrom() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// Turns to face Position.
class TurnTowards final : public BaseAction {
public:
    Value Position{glm::vec3(0.0f), ValueType::Vector3};

    TurnTowards() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
