/*
 * Declares two actions that each take one number and write it to State in Update. The actions keep
 * only their input, so the result outlasts them.
 */
#pragma once
// The "Property" folder: the view parameters of the AI state.

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"

namespace kestrel::ai {

class SetFieldOfView final : public BaseAction {
public:
    // The type is written ai::Value because the member takes the same name and hides it within the
    // class.
    ai::Value Value{90.0f};

    SetFieldOfView() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

class SetViewDistance final : public BaseAction {
public:
    ai::Value Value{90.0f};

    SetViewDistance() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
