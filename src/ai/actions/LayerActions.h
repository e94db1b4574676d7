#pragma once
// The "Layer" folder: the freeze switch of the running layer, and restarting the layer or the
// node's super action.

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"

namespace kestrel::ai {

// Stops the layers below this one in the update order until unfrozen.
class FreezeAboveLayers final : public BaseAction {
public:
    FreezeAboveLayers() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

class UnfreezeAboveLayers final : public BaseAction {
public:
    UnfreezeAboveLayers() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// Sends the layer back to its entry.
class RestartLayer final : public BaseAction {
public:
    RestartLayer() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// Enters the node's super action again; at top level restarts the layer.
class RestartNode final : public BaseAction {
public:
    RestartNode() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
