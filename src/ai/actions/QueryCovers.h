#pragma once
// QueryCovers: every cover object within Distance of the character. Succeeds "Found" with the
// objects (an array over the node's scratch array), the closest one and their average position;
// fails "None" when there is none.

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"

namespace kestrel::ai {

class QueryCovers final : public BaseAction {
public:
    Value Distance{30.0f};

    QueryCovers() : BaseAction(StaticClass()) {}

    static const ClassDescriptor& StaticClass();

    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
