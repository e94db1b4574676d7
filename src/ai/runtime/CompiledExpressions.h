#pragma once
// CompiledExpressions: another form of some of a brain's expression nodes that gives exactly what
// their interpreted evaluation gives, at a fraction of the cost. Interpreted, every node of a tree
// is a lookup, a depth check, a virtual call and an 80-byte result; a tree of pure arithmetic and
// comparisons needs none of that. The expressions library, which knows the classes, makes the
// compiled form of a brain (State::InstallExpressionCompiler); the state asks it first whenever it
// evaluates an expression node, and a node without a compiled form, or whose compiled form declines
// the evaluation, is interpreted as before.
//
// Made for one brain when a state is set up with it, and valid while that brain is not edited (a
// brain is read-only while states run it). Main thread only, as the state.

#include "ai/model/Value.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kestrel::ai {

class Brain;
class State;

class CompiledExpression {
public:
    virtual ~CompiledExpression() = default;
    // Writes the node's value into result and answers true, or answers false (result untouched)
    // when this evaluation is not one the compiled form vouches for: the caller then interprets
    // the node. depth is the evaluation depth the node's own evaluation runs at.
    virtual bool Run(State& state, int depth, Value& result) const = 0;

protected:
    CompiledExpression() = default;
    CompiledExpression(const CompiledExpression&) = default;
    CompiledExpression& operator=(const CompiledExpression&) = default;
};

// The compiled nodes of one brain, by node identifier.
class CompiledExpressions {
public:
    // The compiled form of node id; none when it has none.
    [[nodiscard]] const CompiledExpression* At(std::int32_t id) const noexcept {
        return id >= 0 && static_cast<std::size_t>(id) < m_byId.size() ? m_byId[static_cast<std::size_t>(id)].get()
                                                                       : nullptr;
    }
    void Add(std::int32_t id, std::unique_ptr<const CompiledExpression> compiled) {
        const auto index = static_cast<std::size_t>(id);
        if (index >= m_byId.size()) {
            m_byId.resize(index + 1);
        }
        m_byId[index] = std::move(compiled);
    }
    [[nodiscard]] bool IsEmpty() const noexcept { return m_byId.empty(); }

private:
    std::vector<std::unique_ptr<const CompiledExpression>> m_byId;
};

// Makes the compiled form of a brain's nodes (which the states running that brain may share);
// none when it compiles none.
using ExpressionCompiler = std::shared_ptr<const CompiledExpressions> (*)(const std::shared_ptr<const Brain>& brain);

} // namespace kestrel::ai
