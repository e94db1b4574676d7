#pragma once
// FindClosestCover: the nearest usable standing point of any cover within MaxDistance that no other
// character claims within TakenThreshold. One-shot; succeeds "Found" with the cover's scene object
// and the point, fails "Failed".

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"

namespace kestrel::ai {

class FindClosestCover final : public BaseAction {
public:
    Value MaxDistance{30.0f};
    Value TakenThreshold{2.0f};

    FindClosestCover() : BaseAction(StaticClass()) {}

    static const ClassDescriptor& StaticClass();

    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
