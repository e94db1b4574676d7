#pragma once
// TriggeredNode: a node that node triggers leave from. Its trigger list is in priority order (the
// run time tries them first to last). Used as such for a layer's any node and a super action's any,
// exit and fail nodes; the base of entry and action nodes.

#include "ai/model/IdArray.h"
#include "ai/model/LayerNode.h"

#include <cstdint>
#include <memory>

namespace kestrel::ai {

class Brain;

class TriggeredNode : public LayerNode {
public:
    TriggeredNode() = default;
    explicit TriggeredNode(std::unique_ptr<Attachment> attachment) : LayerNode(std::move(attachment)) {}

    // The node trigger id leaves this node.
    [[nodiscard]] virtual bool ContainsTrigger(std::int32_t id) const { return Triggers.Contains(id); }
    // Empties the save lists of the node triggers that leave this node.
    virtual void ClearSaves(Brain& brain);
    void AdjustPropertyWidth(Brain& brain) override;
    // The attachment's clearing, then every occurrence of id leaves the trigger list.
    void ClearValue(std::int32_t id) override;

    // Lists node trigger id last; returns its index.
    int AddTrigger(std::int32_t id) { return Triggers.Append(id); }
    // An index outside the list changes nothing.
    void RemoveTriggerAt(int index) { Triggers.RemoveAt(index); }

    IdArray Triggers = IdArray::Empty();
};

} // namespace kestrel::ai
