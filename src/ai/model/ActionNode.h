#pragma once
// ActionNode: a state of a layer's state machine. It runs one action (its attachment) or, without
// one, is a super action: a nested machine with its own inner entry, any, exit and fail nodes,
// which it owns. Owned by the brain's Actions map; layers list it by identifier.
//
// The success, failure and time-out slots name the node triggers fired on those outcomes (0 = none);
// the trigger list holds the event, expression and custom triggers that leave the node.

#include "ai/model/BaseAction.h"
#include "ai/model/EntryNode.h"
#include "ai/model/IdArray.h"
#include "ai/model/TriggeredNode.h"
#include "ai/model/Value.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kestrel::ai {

class Brain;

class ActionNode final : public TriggeredNode {
public:
    // Without action or inner nodes (used when loading).
    ActionNode();
    // Runs action (none is allowed), named after the action's class.
    explicit ActionNode(std::unique_ptr<BaseAction> action);
    // A super action: inner entry (its "Init" trigger is made in brain), any, exit and fail nodes.
    explicit ActionNode(Brain& brain);

    // The held action, or none (a super action).
    [[nodiscard]] const BaseAction* Action() const noexcept { return AttachmentAs<BaseAction>(); }
    // The action's class declares itself one-shot; false without action or declaration.
    [[nodiscard]] bool IsImmediate() const noexcept;

    void AddExtension(std::int32_t id) { Extensions.Append(id); }
    // An index outside the list changes nothing.
    void RemoveExtensionAt(int index) { Extensions.RemoveAt(index); }
    [[nodiscard]] bool ContainsExtension(std::int32_t id) const { return Extensions.Contains(id); }

    // Makes a "Time Out" node trigger in brain unless the slot already names one.
    void AddTimeOutTrigger(Brain& brain);
    // Removes the time-out node trigger from brain; the slot becomes 0.
    void RemoveTimeOutTrigger(Brain& brain);
    // Bring the success / failure slot in line with the action class: the trigger's name and its
    // parameter variables follow the class's outcome label and parameters; a super action gets
    // "Done" / "Failure" without parameters; a class without a label has no trigger.
    void ManageSuccessTrigger(Brain& brain);
    void ManageFailureTrigger(Brain& brain);

    // Also the three slots and the triggers of the inner nodes (the entry's "Init" included).
    [[nodiscard]] bool ContainsTrigger(std::int32_t id) const override;
    // Also the save lists of the success, failure and time-out triggers.
    void ClearSaves(Brain& brain) override;
    // Zeroes slots equal to id, drops id from the extension list, then the triggered-node clearing.
    // The time limit and the inner nodes are left alone.
    void ClearValue(std::int32_t id) override;
    void AdjustPropertyWidth(Brain& brain) override;

    std::string Name;
    bool HasLimitedTime = false;
    Value TimeLimit;
    std::int32_t TimeOutTrigger = 0;
    std::int32_t SuccessTrigger = 0;
    std::int32_t FailureTrigger = 0;
    IdArray Extensions;
    std::unique_ptr<EntryNode> Entry;
    std::unique_ptr<TriggeredNode> Any;
    std::unique_ptr<TriggeredNode> Exit;
    std::unique_ptr<TriggeredNode> Fail;
    float EditorDebugValue = 0.0F;
};

} // namespace kestrel::ai
