/*
 * Runs the search inherited from CoverFinder with its flag set to false, where FindCoverAgainst
 * passes true, using the same shared finder fields.
 */
#include "ai/actions/FindCoverFrom.h"

#include "ai/actions/CoverFound.h"

namespace kestrel::ai {

const ClassDescriptor& FindCoverFrom::StaticClass() {
    static constexpr ClassDescriptor kClass =
        coverfound::FinderClass<FindCoverFrom>("FindCoverFrom", kCoverFinderFields);
    return kClass;
}

AIResult FindCoverFrom::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    return Find(state, false);
}

} // namespace kestrel::ai
