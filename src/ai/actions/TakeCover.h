#pragma once
// TakeCover: walks the character to the cover object's standing point and has it take the cover.
// Finishes ("Done") once the character is in that cover; fails ("Failed") without a cover, or when
// a second of trying at the point has not got the character in.

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"

namespace kestrel::ai {

class TakeCover final : public BaseAction {
public:
    Value Cover;
    Value Speed{CharacterSpeed::Walk};
    Value Facing{CharacterFacing::None};

    TakeCover() : BaseAction(StaticClass()) {}

    static const ClassDescriptor& StaticClass();

    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
