/*
 * Edits a node trigger's lists and the ids it refers to. A parameter variable lives in the brain
 * while its id is mirrored in Values, so adding and removing change both sides together; Saves is
 * a plain list of unique ids.
 */
#include "ai/model/NodeTrigger.h"

#include "ai/model/Brain.h"

namespace kestrel::ai {

void NodeTrigger::AddSave(std::int32_t save) {
    if (!Saves.Contains(save)) {
        Saves.Append(save);
    }
}

std::int32_t NodeTrigger::AddValue(Brain& brain, const std::string& name, ValueType type) {
    const std::int32_t id = brain.AddVariable(type, name, VariableClass::Parameter);
    Values.Append(id);
    return id;
}

void NodeTrigger::RemoveValueAt(Brain& brain, int index) {
    if (index < 0 || index >= Values.Count()) {
        return;
    }
    brain.RemoveVariable(Values[index]);
    Values.RemoveAt(index);
}

void NodeTrigger::ClearValues(Brain& brain) {
    // Copied first: removing a variable sweeps the graph, and this trigger is part of it.
    const IdArray values = Values;
    for (std::int32_t id : values) {
        brain.RemoveVariable(id);
    }
    Values.Reset();
}

bool NodeTrigger::IsUsingVariable(std::int32_t id) const {
    return Type == NodeTriggerType::Expression && Expression.ID == id;
}

// The bare id is tested against both fields, whatever Type is; Values and Saves are left as they
// are.
void NodeTrigger::ClearValue(std::int32_t id) {
    if (Target == id) {
        Target = 0;
    }
    if (Expression.ID == id) {
        Expression.ID = 0;
    }
}

} // namespace kestrel::ai
