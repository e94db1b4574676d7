#pragma once
// MaintainDistanceExtension: the band keeping of MaintainDistance beside any action, every frame,
// without a facing of its own.

#include "ai/model/BaseExtension.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"

namespace kestrel::ai {

class MaintainDistanceExtension final : public BaseExtension {
public:
    Value Position{glm::vec3(0.0f), ValueType::Vector3};
    Value MinDistance{1.0f};
    Value MaxDistance{2.5f};
    Value ChargeDistance{6.0f};
    Value AvoidSpeed{CharacterSpeed::Walk};
    Value FollowSpeed{CharacterSpeed::Run};
    Value ChargeSpeed{CharacterSpeed::Sprint};

    MaintainDistanceExtension() : BaseExtension(StaticClass()) {}

    static const ClassDescriptor& StaticClass();

    void Update(State& state, std::int32_t layer, ExtensionState& values) const override;
};

} // namespace kestrel::ai
