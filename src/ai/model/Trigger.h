#pragma once
// Trigger: a custom trigger definition of a brain (owned by the brain's trigger map), fired by
// actions and caught by custom node triggers; its Values name and type the payload slots.
// TriggerValue: one named payload slot. TriggerReference: a trigger identifier; 0 = none.
//
// Values may be absent in stored data; an empty vector stands for absent (nothing tells them apart).

#include "ai/model/ValueType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kestrel::ai {

struct TriggerValue {
    std::string Name;
    ValueType Type = ValueType::Unknown;
};

struct Trigger {
    std::string Name;
    std::vector<TriggerValue> Values;

    // Appends a payload slot.
    void AddValue(std::string name, ValueType type);
    // Removes slot index keeping the order of the rest; an index outside the slots changes nothing.
    void RemoveValueAt(std::int32_t index);
};

struct TriggerReference {
    std::int32_t ID = 0;

    constexpr TriggerReference() = default;
    constexpr explicit TriggerReference(std::int32_t id) : ID(id) {}
};

} // namespace kestrel::ai
