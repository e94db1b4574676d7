#pragma once
// Every node of a brain, inner nodes included, for the load and store hooks that run on all of them.

#include "ai/model/Brain.h"

namespace kestrel::ai {

// Visits the layers' entry and any nodes, then every action node with its inner entry, any, exit
// and fail nodes, then the expression, extension and comment nodes, each map in its order.
template <class F> void ForEachNode(Brain& brain, F&& visit) {
    const auto visitTriggered = [&visit](auto& node) {
        if (node != nullptr) {
            visit(*node);
        }
    };
    for (auto& layer : brain.Layers) {
        if (layer != nullptr) {
            visitTriggered(layer->Entry);
            visitTriggered(layer->Any);
        }
    }
    for (auto& [id, node] : brain.Actions) {
        visit(node);
        visitTriggered(node.Entry);
        visitTriggered(node.Any);
        visitTriggered(node.Exit);
        visitTriggered(node.Fail);
    }
    for (auto& [id, node] : brain.Expressions) {
        visit(node);
    }
    for (auto& [id, node] : brain.Extensions) {
        visit(node);
    }
    for (auto& [id, node] : brain.Comments) {
        visit(node);
    }
}

} // namespace kestrel::ai
