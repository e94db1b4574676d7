#pragma once
// CommentNode: an editor note on a layer. Owned by the brain's Comments map; never collected.

#include "ai/model/LayerNode.h"

#include <string>

namespace kestrel::ai {

class CommentNode final : public LayerNode {
public:
    CommentNode() = default;

    std::string Text;
};

} // namespace kestrel::ai
