/*
 * Keeps a state node's outcome slots in step with the class of the action it holds, and extends
 * the base node's trigger queries and clean-up to those slots, the inner nodes and the extension
 * list. Slots hold identifiers while the triggers themselves live in the brain, so nearly every
 * method takes the brain and looks the trigger up again. The success and failure methods read
 * label and parameters from the action's descriptor and pass them to one shared template, which
 * creates, renames, resizes or removes the trigger. A node without an action takes the template's
 * separate super-action path.
 */
#include "ai/model/ActionNode.h"

#include "ai/model/Brain.h"
#include "ai/model/ClassDescriptor.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

namespace kestrel::ai {

namespace {

std::unique_ptr<TriggeredNode> InnerNode(glm::vec2 position) {
    auto node = std::make_unique<TriggeredNode>();
    node->EditorPosition = position;
    return node;
}

// One outcome slot brought in line with the class: the success and failure slots follow the same
// rules with their own label, parameter list and super-action name.
template <class Parameter>
void ManageOutcomeTrigger(Brain& brain, const BaseAction* action, std::int32_t& slot, std::string_view superName,
                          std::optional<std::string_view> label, std::span<const Parameter> parameters) {
    // Without an action there is no descriptor to consult, so label and parameters are ignored. An
    // existing trigger keeps its identifier and only changes name and loses its values.
    if (action == nullptr) {
        NodeTrigger* trigger = brain.GetNodeTrigger(slot);
        if (trigger == nullptr) {
            slot = brain.AddNodeTrigger(std::string(superName));
            trigger = brain.GetNodeTrigger(slot);
        }
        trigger->Name = superName;
        trigger->ClearValues(brain);
        return;
    }
    // An empty label counts the same as none: either way the outcome has no trigger.
    if (!label.has_value() || label->empty()) {
        // A slot of 0 names nothing to remove; sweeping the graph for 0 would only strip the
        // "none" entries of other lists.
        if (slot != 0) {
            brain.RemoveNodeTrigger(slot);
        }
        slot = 0;
        return;
    }
    NodeTrigger* trigger = brain.GetNodeTrigger(slot);
    if (trigger != nullptr) {
        trigger->Name = *label;
    } else {
        slot = brain.AddNodeTrigger(std::string(*label));
        trigger = brain.GetNodeTrigger(slot);
    }
    if (parameters.empty()) {
        trigger->ClearValues(brain);
        return;
    }
    // Existing values are reused by position and only the difference is added or removed. With 3
    // values and 2 parameters, indices 0 and 1 are relabelled and the value at 2 is removed; with
    // 1 value and 3 parameters, index 0 is relabelled and 1 and 2 are added.
    const int wanted = static_cast<int>(parameters.size());
    const int existing = trigger->Values.Count();
    for (int index = 0; index < std::min(existing, wanted); ++index) {
        if (Variable* variable = brain.GetVariable(trigger->Values[index])) {
            const Parameter& parameter = parameters[static_cast<std::size_t>(index)];
            variable->Name = parameter.Name;
            // Only name and type are rewritten, so the variable keeps its identifier and whatever
            // refers to it still finds it.
            variable->Value.Type = parameter.Type;
        }
    }
    for (int index = existing; index < wanted; ++index) {
        const Parameter& parameter = parameters[static_cast<std::size_t>(index)];
        trigger->AddValue(brain, std::string(parameter.Name), parameter.Type);
    }
    // Removing at the fixed index wanted takes the first surplus value each time, so the leading
    // ones keep their places.
    while (trigger->Values.Count() > wanted) {
        trigger->RemoveValueAt(brain, wanted);
    }
}

std::optional<std::string_view> Label(const auto& attribute) {
    if (!attribute.has_value()) {
        return std::nullopt;
    }
    return attribute->Name;
}

} // namespace

ActionNode::ActionNode() : TimeLimit(1.0F) {}

ActionNode::ActionNode(std::unique_ptr<BaseAction> action) : TriggeredNode(std::move(action)), TimeLimit(1.0F) {
    // A null action leaves Name empty and creates no inner nodes, which is why code reading Entry,
    // Any, Exit and Fail tests them first.
    if (const BaseAction* held = Action()) {
        Name = held->Descriptor().Name;
    }
}

ActionNode::ActionNode(Brain& brain) : ActionNode() {
    Entry = std::make_unique<EntryNode>(brain);
    Entry->EditorPosition = {0.0F, 200.0F};
    Any = InnerNode({0.0F, 100.0F});
    Exit = InnerNode({0.0F, 0.0F});
    Fail = InnerNode({0.0F, -100.0F});
}

bool ActionNode::IsImmediate() const noexcept {
    const BaseAction* action = Action();
    if (action == nullptr) {
        return false;
    }
    const auto& immediate = action->Descriptor().Immediate;
    return immediate.has_value() && immediate->IsImmediate;
}

void ActionNode::AddTimeOutTrigger(Brain& brain) {
    // Tests whether the identifier resolves, not whether it is nonzero, so a slot naming a trigger
    // the brain no longer has gets a new one.
    if (brain.GetNodeTrigger(TimeOutTrigger) == nullptr) {
        TimeOutTrigger = brain.AddNodeTrigger("Time Out");
    }
}

void ActionNode::RemoveTimeOutTrigger(Brain& brain) {
    if (TimeOutTrigger != 0) {
        brain.RemoveNodeTrigger(TimeOutTrigger);
    }
    TimeOutTrigger = 0;
}

void ActionNode::ManageSuccessTrigger(Brain& brain) {
    const BaseAction* action = Action();
    if (action == nullptr) {
        // The parameter type is spelled out because it cannot be deduced from the empty braces.
        ManageOutcomeTrigger<SuccessParameterAttribute>(brain, nullptr, SuccessTrigger, "Done", std::nullopt, {});
        return;
    }
    const ClassDescriptor& type = action->Descriptor();
    ManageOutcomeTrigger(brain, action, SuccessTrigger, "Done", Label(type.Success), type.SuccessParameters);
}

void ActionNode::ManageFailureTrigger(Brain& brain) {
    const BaseAction* action = Action();
    if (action == nullptr) {
        ManageOutcomeTrigger<FailureParameterAttribute>(brain, nullptr, FailureTrigger, "Failure", std::nullopt, {});
        return;
    }
    const ClassDescriptor& type = action->Descriptor();
    ManageOutcomeTrigger(brain, action, FailureTrigger, "Failure", Label(type.Failure), type.FailureParameters);
}

bool ActionNode::ContainsTrigger(std::int32_t id) const {
    if (id == TimeOutTrigger || id == SuccessTrigger || id == FailureTrigger) {
        return true;
    }
    if ((Entry != nullptr && Entry->ContainsTrigger(id)) || (Any != nullptr && Any->ContainsTrigger(id)) ||
        (Exit != nullptr && Exit->ContainsTrigger(id)) || (Fail != nullptr && Fail->ContainsTrigger(id))) {
        return true;
    }
    return Triggers.Contains(id);
}

void ActionNode::ClearSaves(Brain& brain) {
    TriggeredNode::ClearSaves(brain);
    for (std::int32_t slot : {SuccessTrigger, FailureTrigger, TimeOutTrigger}) {
        if (slot > 0) {
            if (NodeTrigger* trigger = brain.GetNodeTrigger(slot)) {
                trigger->ClearSaves();
            }
        }
    }
}

void ActionNode::ClearValue(std::int32_t id) {
    // Iterates over pointers so that the assignment reaches the members; a list of plain values
    // would zero copies.
    for (std::int32_t* slot : {&SuccessTrigger, &FailureTrigger, &TimeOutTrigger}) {
        if (*slot == id) {
            *slot = 0;
        }
    }
    Extensions.RemoveEvery(id);
    TriggeredNode::ClearValue(id);
}

void ActionNode::AdjustPropertyWidth(Brain& brain) {
    // The base class goes first because the loops below only ever widen the PropertyWidth it
    // leaves.
    TriggeredNode::AdjustPropertyWidth(brain);
    for (std::int32_t slot : {SuccessTrigger, FailureTrigger, TimeOutTrigger}) {
        if (const NodeTrigger* trigger = brain.GetNodeTrigger(slot)) {
            PropertyWidth = std::max(PropertyWidth, trigger->PropertyWidth);
        }
    }
    for (std::int32_t id : Extensions) {
        if (const ExtensionNode* extension = brain.GetExtension(id)) {
            PropertyWidth = std::max(PropertyWidth, extension->PropertyWidth);
        }
    }
}

} // namespace kestrel::ai
