#pragma once
// FindCoverFrom: the closest cover that hides from the enemy position (see CoverFinder).

#include "ai/actions/CoverFinder.h"
#include "ai/model/ClassDescriptor.h"

namespace kestrel::ai {

class FindCoverFrom final : public CoverFinder {
public:
    FindCoverFrom() : CoverFinder(StaticClass(), 90.0f) {}

    static const ClassDescriptor& StaticClass();

    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
