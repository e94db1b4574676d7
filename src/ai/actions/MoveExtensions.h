/*
 * Four extension types that pair a direction or a position with a Speed, both held as Value
 * inputs, so they are read through State when Update runs. Each constructor hands the type's own
 * StaticClass() descriptor to BaseExtension. Update is const and no member is mutable, so anything
 * that changes during a run has to live in the State or ExtensionState passed in, not in the
 * extension.
 */
#pragma once
// The simple move extensions: along a direction, away from or straight toward a position, or to a
// position along the navigation mesh, every frame beside the node's action.

#include "ai/model/BaseExtension.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"

namespace kestrel::ai {

class MoveExtension final : public BaseExtension {
public:
    // The ai:: prefix is needed: inside the class, Direction names this member and hides the enum.
    Value Direction{ai::Direction::Forward};
    Value Speed{CharacterSpeed::Walk};

    MoveExtension() : BaseExtension(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    void Update(State& state, std::int32_t layer, ExtensionState& values) const override;
};

class MoveFromExtension final : public BaseExtension {
public:
    // Left unset, this is the fixed point (0, 0, 0), not the character's own place.
    Value Position{glm::vec3(0.0f), ValueType::Vector3};
    Value Speed{CharacterSpeed::Walk};

    MoveFromExtension() : BaseExtension(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    void Update(State& state, std::int32_t layer, ExtensionState& values) const override;
};

class MoveToExtension final : public BaseExtension {
public:
    Value Position{glm::vec3(0.0f), ValueType::Vector3};
    Value Speed{CharacterSpeed::Walk};

    MoveToExtension() : BaseExtension(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    void Update(State& state, std::int32_t layer, ExtensionState& values) const override;
};

class MoveTowardsExtension final : public BaseExtension {
public:
    Value Position{glm::vec3(0.0f), ValueType::Vector3};
    Value Speed{CharacterSpeed::Walk};

    MoveTowardsExtension() : BaseExtension(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    void Update(State& state, std::int32_t layer, ExtensionState& values) const override;
};

} // namespace kestrel::ai
