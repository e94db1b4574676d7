/*
 * Builds a layer's two fixed nodes and sorts its save-value expressions by what they depend on.
 * RebuildSaveDatabase clears the old lists, then starts one walk per save. evaluateParameters goes
 * over a node's values and evaluateValue follows each reference, the two calling each other
 * through nested expressions. Triggers are registered during the walk, while the returned flag
 * decides whether the save goes into GlobalSaves.
 */
#include "ai/model/Layer.h"

#include "ai/model/Brain.h"
#include "ai/model/SaveValue.h"

#include <algorithm>

namespace kestrel::ai {

Layer::Layer(Brain& brain) : Entry(std::make_unique<EntryNode>(brain)), Any(std::make_unique<TriggeredNode>()) {
    Entry->EditorPosition = {0.0F, -100.0F};
    Any->EditorPosition = {0.0F, -200.0F};
}

void Layer::RebuildSaveDatabase(Brain& brain) {
    // Append does not check for duplicates, so without this reset a second rebuild would list each
    // global save twice.
    GlobalSaves.Reset();
    if (Entry != nullptr) {
        Entry->ClearSaves(brain);
    }
    if (Any != nullptr) {
        Any->ClearSaves(brain);
    }
    for (std::int32_t id : Actions) {
        if (ActionNode* action = brain.GetAction(id)) {
            action->ClearSaves(brain);
        }
    }
    for (std::int32_t id : Expressions) {
        const ExpressionNode* node = brain.GetExpression(id);
        if (node == nullptr || dynamic_cast<const SaveValue*>(node->GetAttachment()) == nullptr) {
            continue;
        }
        // A new list for each save, seeded with the save itself so that a reference back to it
        // ends the walk.
        Visited visited{id};
        if (!evaluateParameters(brain, *node, id, visited)) {
            GlobalSaves.Append(id);
        }
    }
}

bool Layer::evaluateParameters(Brain& brain, const LayerNode& node, std::int32_t save, Visited& visited) {
    const Attachment* attachment = node.GetAttachment();
    if (attachment == nullptr || node.GetFields().empty()) {
        return false;
    }
    // Every field is visited, even after a dependency is found: each one may register the save
    // with further triggers.
    bool dependsOnParameter = false;
    for (const FieldDescriptor& field : node.GetFields()) {
        if (field.Kind == FieldKind::Value) {
            // The |= evaluates its right side even when the flag is already true; a || would skip
            // later registrations.
            dependsOnParameter |= evaluateValue(brain, field.ValueIn(*attachment), save, visited);
        } else if (field.Kind == FieldKind::ValueArray) {
            for (const Value& element : field.ValueArrayIn(*attachment)) {
                dependsOnParameter |= evaluateValue(brain, element, save, visited);
            }
        }
    }
    return dependsOnParameter;
}

bool Layer::evaluateValue(Brain& brain, const Value& value, std::int32_t save, Visited& visited) {
    if (value.ID == 0) {
        return false;
    }
    if (const ExpressionNode* expression = brain.GetExpression(value.ID)) {
        // False loses nothing here: the earlier visit passes its own result up to the save through
        // its caller.
        if (std::find(visited.begin(), visited.end(), value.ID) != visited.end()) {
            return false;
        }
        visited.push_back(value.ID);
        return evaluateParameters(brain, *expression, save, visited);
    }
    if (const Variable* variable = brain.GetVariable(value.ID)) {
        if (variable->Class != VariableClass::Parameter) {
            return false;
        }
        for (auto& [id, trigger] : brain.NodeTriggers) {
            if (trigger.ContainsValue(value.ID)) {
                trigger.AddSave(save);
            }
        }
        return true;
    }
    return false;
}

} // namespace kestrel::ai
