#pragma once
// The "Set Off" folder: telling the character itself to investigate or search a position.

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"

namespace kestrel::ai {

// Feeds the character an Investigate event carrying Position.
class SetOffInvestigate final : public BaseAction {
public:
    Value Position{glm::vec3(0.0f), ValueType::Vector3};

    SetOffInvestigate() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// Feeds the character a Search event carrying Position.
class SetOffSearch final : public BaseAction {
public:
    Value Position{glm::vec3(0.0f), ValueType::Vector3};

    SetOffSearch() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
