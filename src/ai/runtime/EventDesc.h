#pragma once
// EventDesc: one queued AI event, as the state adds it to every layer and the layers' event and
// custom triggers consume it. A value record; copying it allocates nothing.

#include "ai/model/AIEvent.h"
#include "ai/model/Value.h"

#include <cstdint>

namespace kestrel::ai {

struct EventDesc {
    AIEvent Type = AIEvent::Trigger;
    // For Trigger events, the id of the brain's custom trigger that was set off; 0 otherwise.
    std::int32_t ID = 0;
    // For Trigger events, the custom trigger's name (matched when ID is 0); may be absent.
    TextRef Name;
    // The payload slots in the order of the event's catalogue; unused slots hold default values.
    Value Value0;
    Value Value1;
    Value Value2;
    Value Value3;

    // Payload slot index (0 to 3); the default value for any other index.
    [[nodiscard]] const Value& GetValue(int index) const noexcept {
        static const Value kNone;
        switch (index) {
        case 0:
            return Value0;
        case 1:
            return Value1;
        case 2:
            return Value2;
        case 3:
            return Value3;
        default:
            return kNone;
        }
    }
};

} // namespace kestrel::ai
