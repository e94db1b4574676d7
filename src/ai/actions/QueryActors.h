#pragma once
// QueryActors (folder "Query"): every character of a team within a distance, seen or not, handed
// to the success trigger as [all of them, the closest, their average position].

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"

namespace kestrel::ai {

class QueryActors final : public BaseAction {
public:
    Value Team{ActorTeam::All};
    Value Distance{30.0f};
    Value IncludeDead{false};

    QueryActors() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
