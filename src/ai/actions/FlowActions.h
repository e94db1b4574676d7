#pragma once
// The actions outside the folders that steer the flow of a layer: chance and conditions, holding,
// waiting, one frame, a log line, a custom animation, crouching, and storing a value.

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"
#include "ai/model/Variable.h"

namespace kestrel::ai {

// "Yes" with probability Fraction (a draw of the engine's seeded random numbers), else "No".
class ChanceIf final : public BaseAction {
public:
    Value Fraction{0.5f};

    ChanceIf() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// Crouches and holds; never ends by itself.
class Crouch final : public BaseAction {
public:
    Crouch() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// Performs the custom animation action Name; finishes when it ends. Scratch: HasStarted.
class CustomAction final : public BaseAction {
public:
    Value Name{std::string()};

    CustomAction() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// Holds 10 s at a time until a trigger moves the layer.
class Hold final : public BaseAction {
public:
    Hold() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// "True" or "False" by the value.
class If final : public BaseAction {
public:
    ai::Value Value{true};

    If() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// Writes the value's text to the engine log once per entry of the node.
class Log final : public BaseAction {
public:
    ai::Value Value;

    Log() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// Lets one frame pass. Scratch: HasStarted.
class NextFrame final : public BaseAction {
public:
    NextFrame() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// "SetValue": stores the resolved value as the character's value of Variable. Named apart from
// the class name authors see, which the model's slot writer SetValue already takes in C++.
class SetValueAction final : public BaseAction {
public:
    VariableReference Variable;
    ai::Value Value;

    SetValueAction() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// Holds Duration seconds, then finishes. Scratch: HasStarted.
class Wait final : public BaseAction {
public:
    Value Duration{1.0f};

    Wait() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
