/*
 * Runs the search inherited from CoverFinder with its flag set to true, where FindCoverFrom passes
 * false, and describes the action with the shared finder fields.
 */
#include "ai/actions/FindCoverAgainst.h"

#include "ai/actions/CoverFound.h"

namespace kestrel::ai {

const ClassDescriptor& FindCoverAgainst::StaticClass() {
    static constexpr ClassDescriptor kClass =
        coverfound::FinderClass<FindCoverAgainst>("FindCoverAgainst", kCoverFinderFields);
    return kClass;
}

AIResult FindCoverAgainst::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    return Find(state, true);
}

} // namespace kestrel::ai
