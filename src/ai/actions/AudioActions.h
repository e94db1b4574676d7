#pragma once
// The "Audio" folder: a one-shot sound placed in the world.

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"

namespace kestrel::ai {

// Plays Clip once at Position with Volume when the clip is set; finishes.
class PlayAudioAt final : public BaseAction {
public:
    Value Clip;
    Value Position;
    Value Volume{1.0f};

    PlayAudioAt() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
