#pragma once
// Layer: one independent state machine of a brain. It owns its entry and any nodes and lists, by
// identifier, the action, expression and comment nodes drawn on it (top-level and nested); the
// nodes themselves live in the brain's maps. Layers are owned by their brain.
//
// The save database: a layer's save-value expressions either depend on some trigger parameter
// (then they sit in the Saves lists of the node triggers that carry that parameter and run when
// such a trigger fires) or on none (then they sit in GlobalSaves).

#include "ai/model/EntryNode.h"
#include "ai/model/IdArray.h"
#include "ai/model/TriggeredNode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kestrel::ai {

class Brain;
class LayerNode;
class Value;

class Layer {
public:
    // An empty record without entry or any node (used when loading).
    Layer() = default;
    // A layer with its entry node (whose "Init" trigger is made in brain) and its any node.
    explicit Layer(Brain& brain);

    void AddAction(std::int32_t id) { Actions.Append(id); }
    // Removes the first occurrence only.
    void RemoveAction(std::int32_t id) { Actions.Remove(id); }
    [[nodiscard]] bool ContainsAction(std::int32_t id) const { return Actions.Contains(id); }
    void AddExpression(std::int32_t id) { Expressions.Append(id); }
    void RemoveExpression(std::int32_t id) { Expressions.Remove(id); }
    [[nodiscard]] bool ContainsExpression(std::int32_t id) const { return Expressions.Contains(id); }
    void AddComment(std::int32_t id) { Comments.Append(id); }
    void RemoveComment(std::int32_t id) { Comments.Remove(id); }
    [[nodiscard]] bool ContainsComment(std::int32_t id) const { return Comments.Contains(id); }

    // Sorts every save-value expression of the layer into GlobalSaves or the Saves of the node
    // triggers whose parameters it reads (through nested expressions too).
    void RebuildSaveDatabase(Brain& brain);

    std::string Name;
    bool IsFreezingLayersAbove = false;
    IdArray Actions;
    IdArray Expressions;
    IdArray GlobalSaves;
    IdArray Comments;
    std::unique_ptr<EntryNode> Entry;
    std::unique_ptr<TriggeredNode> Any;

private:
    // Expression nodes already walked for the current save; a cycle of expression references
    // ends the walk instead of recursing without end.
    using Visited = std::vector<std::int32_t>;

    // Whether any value (or value-array element) of node's attachment depends on a trigger
    // parameter; registers save with every node trigger carrying such a parameter.
    static bool evaluateParameters(Brain& brain, const LayerNode& node, std::int32_t save, Visited& visited);
    static bool evaluateValue(Brain& brain, const Value& value, std::int32_t save, Visited& visited);
};

} // namespace kestrel::ai
