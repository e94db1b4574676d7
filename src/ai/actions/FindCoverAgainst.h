#pragma once
// FindCoverAgainst: the closest cover that protects against the enemy position and can be reached without passing near
// it (see CoverFinder).

#include "ai/actions/CoverFinder.h"
#include "ai/model/ClassDescriptor.h"

namespace kestrel::ai {

class FindCoverAgainst final : public CoverFinder {
public:
    FindCoverAgainst() : CoverFinder(StaticClass(), 30.0f) {}

    static const ClassDescriptor& StaticClass();

    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
