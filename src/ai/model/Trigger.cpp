/*
 * Edits a trigger's ordered payload slots; a removal moves each later slot down one index, so
 * positions noted before it go stale.
 */
#include "ai/model/Trigger.h"

#include <utility>

namespace kestrel::ai {

void Trigger::AddValue(std::string name, ValueType type) {
    Values.push_back(TriggerValue{std::move(name), type});
}

void Trigger::RemoveValueAt(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Values.size()) {
        return;
    }
    Values.erase(Values.begin() + index);
}

} // namespace kestrel::ai
