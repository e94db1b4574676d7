#pragma once
// BaseExpression: the contract of every expression, the computation an expression node holds. Any
// value that refers to the node is computed by Evaluate when a character's state resolves it.
// Shared by every character running the brain, hence const. Owned by its expression node.
//
// The editor-facing operations take the brain as a ValueNamer (Brain implements it): naming
// references and typing operands is all they need of it.

#include "ai/model/Attachment.h"
#include "ai/model/Value.h"
#include "ai/model/ValueType.h"

#include <cstdint>
#include <string>

namespace kestrel::ai {

class State;
class ValueNamer;
struct ClassDescriptor;

class BaseExpression : public Attachment {
public:
    // The expression's value for one character. id is the evaluated node's identifier (the key of
    // the node's scratch array in the state). The result is resolved once more by the state, so it
    // may be a reference.
    [[nodiscard]] virtual Value Evaluate(std::int32_t id, State& state) const = 0;
    // Text for the editor; by default the class name followed by "()".
    [[nodiscard]] virtual std::string GetText(const ValueNamer& brain) const;
    [[nodiscard]] virtual ValueType GetReturnType(const ValueNamer& brain) const = 0;

protected:
    explicit BaseExpression(const ClassDescriptor& descriptor) noexcept : Attachment(descriptor) {}
};

} // namespace kestrel::ai
