#pragma once
// EntryNode: where a layer or super action starts. Besides its listed triggers it holds the "Init"
// node trigger, which the run time follows when none of the listed ones fires.

#include "ai/model/TriggeredNode.h"

#include <cstdint>

namespace kestrel::ai {

class Brain;

class EntryNode final : public TriggeredNode {
public:
    // Without an "Init" trigger (used when loading).
    EntryNode() = default;
    // Makes the "Init" node trigger in brain (this issues one identifier).
    explicit EntryNode(Brain& brain);

    [[nodiscard]] bool ContainsTrigger(std::int32_t id) const override { return id == Init || Triggers.Contains(id); }

    std::int32_t Init = 0;
};

} // namespace kestrel::ai
