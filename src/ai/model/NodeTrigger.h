#pragma once
// NodeTrigger: an edge of the brain graph.
//
// A node trigger leaves a node (listed in its trigger list or held in one of an action node's
// outcome slots) and leads to the action node named by Target. It is owned by the brain's
// NodeTriggers map; nodes hold only its identifier. Its parameter variables (Values) are owned by
// the brain's Variables map and go with it when the brain removes it.

#include "ai/model/AIEvent.h"
#include "ai/model/Editable.h"
#include "ai/model/IdArray.h"
#include "ai/model/NodeTriggerType.h"
#include "ai/model/Value.h"
#include "ai/model/ValueType.h"

#include <cstdint>
#include <string>

namespace kestrel::ai {

class Brain;

class NodeTrigger : public Editable {
public:
    NodeTrigger() = default;

    // Lists save (a save-value expression id) unless it is already listed.
    void AddSave(std::int32_t save);
    // The id is one of the parameter variables.
    [[nodiscard]] bool ContainsValue(std::int32_t id) const { return Values.Contains(id); }

    // Adds a Parameter variable with that name and type to brain and lists it last; returns its id.
    std::int32_t AddValue(Brain& brain, const std::string& name, ValueType type);
    // Removes the parameter variable at index from brain and from the list; a bad index changes nothing.
    void RemoveValueAt(Brain& brain, int index);
    // Removes every parameter variable from brain and leaves Values absent.
    void ClearValues(Brain& brain);
    void ClearSaves() { Saves.Reset(); }

    // The condition of an Expression trigger refers to variable id.
    [[nodiscard]] bool IsUsingVariable(std::int32_t id) const;
    // Drops references to id: a Target of id leads nowhere, a condition naming id becomes a constant.
    void ClearValue(std::int32_t id);

    std::string Name;
    std::int32_t Target = 0;
    std::int32_t Owner = 0;
    Rect LocalEditorRect{};
    float EditorDebugValue = 0.0F;
    NodeTriggerType Type = NodeTriggerType::Basic;
    std::int32_t ID = 0;
    AIEvent Event = AIEvent::Trigger;
    Value Expression;
    bool ExpressionValue = false;
    IdArray Values;
    IdArray Saves;
};

} // namespace kestrel::ai
