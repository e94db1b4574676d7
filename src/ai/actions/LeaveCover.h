#pragma once
// LeaveCover (folder "Cover"): tells the character to leave its cover. One file of its own: the
// other cover actions live with the cover judgement.

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"

namespace kestrel::ai {

class LeaveCover final : public BaseAction {
public:
    LeaveCover() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
