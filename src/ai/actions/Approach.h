#pragma once
// Approach: walks (within WalkDistance) or runs to Position. When the target stands behind a cover,
// the character first heads for a point CoverSideDistance out past the cover's open end from which
// the target can be seen, then for the target itself; finishes ("Done") within StopDistance of it.
// The scratch record keeps the target the point was chosen for (Position), the point being headed
// for (ApproachPosition) and the cover being gone around (ApproachCover).

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"

namespace kestrel::ai {

class Approach final : public BaseAction {
public:
    Value Position{glm::vec3(0.0f), ValueType::Vector3};
    Value StopDistance{0.0f};
    Value WalkDistance{6.0f};
    Value CoverSideDistance{3.0f};
    Value Facing{CharacterFacing::None};

    Approach() : BaseAction(StaticClass()) {}

    static const ClassDescriptor& StaticClass();

    void Enter(State& state, std::int32_t layer, ActionState& values) const override;
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;

private:
    // Chooses the point to head for on the way to target.
    void Choose(State& state, ActionState& values, glm::vec3 target) const;
};

} // namespace kestrel::ai
