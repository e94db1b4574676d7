#pragma once
// NodeState: the run-time record of one entered action node of one character's layer: how long it
// has been current, whether its action holds or has finished, and the action's scratch record.
// A value record, copied into and out of the layer's map; it lives while the node is current.

#include "ai/model/ActionState.h"

namespace kestrel::ai {

struct NodeState {
    // Seconds the node has been current (grows at every update of the node).
    float Duration = 0.0f;
    // The action is holding: its Update is not called.
    bool IsHolding = false;
    // Remaining hold, seconds; counted down once per frame.
    float Hold = 0.0f;
    // The action returned Finish; it is not updated again while the node is current.
    bool HasFinished = false;
    ActionState Values;
};

} // namespace kestrel::ai
