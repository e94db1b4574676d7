/*
 * Each extension holds just its input value and acts through a const Update, so it carries no
 * state of its own from one frame to the next.
 */
#pragma once
// The aim extensions: aiming at a position, or turning along a direction, away from or toward a
// position, every frame beside the node's action.

#include "ai/model/BaseExtension.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"

namespace kestrel::ai {

class AimExtension final : public BaseExtension {
public:
    Value Target{glm::vec3(0.0f), ValueType::Vector3};

    // StaticClass can be called here, before any member exists, because it is a static function.
    AimExtension() : BaseExtension(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    void Update(State& state, std::int32_t layer, ExtensionState& values) const override;
};

class TurnExtension final : public BaseExtension {
public:
    // The ai:: qualifier is needed because the member Direction hides the type of the same name
    // inside the class.
    Value Direction{ai::Direction::Forward};

    TurnExtension() : BaseExtension(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    void Update(State& state, std::int32_t layer, ExtensionState& values) const override;
};

class TurnFromExtension final : public BaseExtension {
public:
    // Left unset, this is the world origin, so the character turns its back on that point.
    Value Position{glm::vec3(0.0f), ValueType::Vector3};

    TurnFromExtension() : BaseExtension(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    void Update(State& state, std::int32_t layer, ExtensionState& values) const override;
};

class TurnTowardsExtension final : public BaseExtension {
public:
    Value Position{glm::vec3(0.0f), ValueType::Vector3};

    TurnTowardsExtension() : BaseExtension(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    void Update(State& state, std::int32_t layer, ExtensionState& values) const override;
};

} // namespace kestrel::ai
