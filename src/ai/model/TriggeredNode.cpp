/*
 * Applies node-wide work to the node triggers listed by id, looking each one up in the brain and
 * skipping an id whose lookup gives null. AdjustPropertyWidth only widens: the node's current
 * width is the starting maximum.
 */
#include "ai/model/TriggeredNode.h"

#include "ai/model/Brain.h"

#include <algorithm>

namespace kestrel::ai {

void TriggeredNode::ClearSaves(Brain& brain) {
    for (std::int32_t id : Triggers) {
        if (NodeTrigger* trigger = brain.GetNodeTrigger(id)) {
            trigger->ClearSaves();
        }
    }
}

void TriggeredNode::AdjustPropertyWidth(Brain& brain) {
    for (std::int32_t id : Triggers) {
        if (const NodeTrigger* trigger = brain.GetNodeTrigger(id)) {
            PropertyWidth = std::max(PropertyWidth, trigger->PropertyWidth);
        }
    }
}

void TriggeredNode::ClearValue(std::int32_t id) {
    LayerNode::ClearValue(id);
    Triggers.RemoveEvery(id);
}

} // namespace kestrel::ai
