#pragma once
// What kestrel-brain shows of a brain: a text outline for people and Graphviz DOT of one layer.

#include "ai/model/Brain.h"

#include <string>

namespace kestrel::tools {

// Settings that differ from a new brain's, then each layer with its nodes (name, class, fields)
// and node triggers, then the variables and expressions.
[[nodiscard]] std::string Outline(ai::Brain& brain);

// One layer's graph: nodes as boxes labelled by name and class, node triggers as labelled edges
// from the node they leave to their target, super actions as clusters of their inner nodes. An
// index that names no layer gives an empty graph.
[[nodiscard]] std::string Dot(const ai::Brain& brain, int layer);

} // namespace kestrel::tools
