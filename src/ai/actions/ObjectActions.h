#pragma once
// The "Object" folder: showing and hiding scene objects, and making copies of them.

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"

namespace kestrel::ai {

// Shows a scene object, or every object of an array; fails when there was none.
class Activate final : public BaseAction {
public:
    Value Object;

    Activate() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// Hides a scene object, or every object of an array; fails when there was none.
class Deactivate final : public BaseAction {
public:
    Value Object;

    Deactivate() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// Copies a scene object; finishes with the copy.
class Instantiate final : public BaseAction {
public:
    Value Object;

    Instantiate() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// Copies a scene object to Position, with the original's rotation; finishes with the copy.
class InstantiateAt final : public BaseAction {
public:
    Value Object;
    Value Position{glm::vec3(0.0f), ValueType::Vector3};

    InstantiateAt() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
