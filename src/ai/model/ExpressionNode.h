#pragma once
// ExpressionNode: holds one expression; any value that refers to the node's identifier is computed
// by it. Owned by the brain's Expressions map and listed by one layer.

#include "ai/model/BaseExpression.h"
#include "ai/model/LayerNode.h"

#include <cstdint>
#include <memory>

namespace kestrel::ai {

class State;

class ExpressionNode final : public LayerNode {
public:
    ExpressionNode() = default;
    explicit ExpressionNode(std::unique_ptr<BaseExpression> expression) : LayerNode(std::move(expression)) {}

    // The held expression, or none (a stored class that no longer resolves).
    [[nodiscard]] const BaseExpression* Expression() const noexcept { return AttachmentAs<BaseExpression>(); }

    // The expression's value for one character; a node without expression gives the all-zero value.
    [[nodiscard]] Value Evaluate(std::int32_t id, State& state) const {
        const BaseExpression* expression = Expression();
        return expression != nullptr ? expression->Evaluate(id, state) : Value{};
    }
};

} // namespace kestrel::ai
