#pragma once
// NodeTriggerType: what fires a node trigger (stored as its 32-bit number).

#include <cstdint>

namespace kestrel::ai {

enum class NodeTriggerType : std::int32_t {
    Basic = 0,      // fired by the system: an outcome or time-out slot, an entry's "Init"
    Expression = 1, // fires when its condition read as a boolean equals its expected value
    Custom = 2,     // fires when its custom trigger is set off
    Event = 3,      // fires on an AI event of its kind
};

} // namespace kestrel::ai
