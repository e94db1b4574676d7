#pragma once
// MaintainDistance: keeps the character within MinDistance to MaxDistance of Position — charging at
// ChargeSpeed past ChargeDistance, following at FollowSpeed past MaxDistance, backing straight away
// at AvoidSpeed inside MinDistance, standing still within the band. Never ends by itself.

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"

namespace kestrel::ai {

class Actor;

class MaintainDistance final : public BaseAction {
public:
    Value Position{glm::vec3(0.0f), ValueType::Vector3};
    Value MinDistance{1.0f};
    Value MaxDistance{2.5f};
    Value ChargeDistance{6.0f};
    Value AvoidSpeed{CharacterSpeed::Walk};
    Value FollowSpeed{CharacterSpeed::Run};
    Value ChargeSpeed{CharacterSpeed::Sprint};
    Value Facing{CharacterFacing::None};

    MaintainDistance() : BaseAction(StaticClass()) {}

    static const ClassDescriptor& StaticClass();

    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;

    // The movement of one frame toward the band around position (shared with the extension).
    static void Keep(State& state, Actor& actor, glm::vec3 position, float minDistance, float maxDistance,
                     float chargeDistance, const Value& avoidSpeed, const Value& followSpeed, const Value& chargeSpeed);
};

} // namespace kestrel::ai
