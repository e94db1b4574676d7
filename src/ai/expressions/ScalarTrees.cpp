#include "ai/expressions/ScalarTrees.h"

#include "ai/expressions/Arithmetic.h"
#include "ai/expressions/Clamping.h"
#include "ai/expressions/Logic.h"
#include "ai/expressions/ScalarProgram.h"
#include "ai/model/Brain.h"
#include "ai/runtime/State.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kestrel::ai {
namespace {

// A compiled class: its code and where its operands are.
struct Shape {
    ScalarCode Code;
    std::vector<const Value*> Operands;
};

template <class T> bool Is(const BaseExpression& expression) {
    return &expression.Descriptor() == &T::StaticClass();
}

std::vector<const Value*> AllOf(const ValueVector& values) {
    std::vector<const Value*> operands;
    operands.reserve(values.size());
    for (const Value& value : values) {
        operands.push_back(&value);
    }
    return operands;
}

// The classes over an operand array, by the code their program runs.
template <class T> std::optional<Shape> ArrayShape(const BaseExpression& expression, ScalarCode code) {
    if (!Is<T>(expression)) {
        return std::nullopt;
    }
    return Shape{code, AllOf(static_cast<const T&>(expression).Values)};
}

std::optional<Shape> ShapeOf(const BaseExpression& e) {
    for (auto shape :
         {ArrayShape<Add>(e, ScalarCode::Add), ArrayShape<Subtract>(e, ScalarCode::Subtract),
          ArrayShape<Multiply>(e, ScalarCode::Multiply), ArrayShape<Divide>(e, ScalarCode::Divide),
          ArrayShape<Average>(e, ScalarCode::Average), ArrayShape<Min>(e, ScalarCode::Min),
          ArrayShape<Max>(e, ScalarCode::Max), ArrayShape<And>(e, ScalarCode::And), ArrayShape<Or>(e, ScalarCode::Or),
          ArrayShape<Xor>(e, ScalarCode::Xor), ArrayShape<Equal>(e, ScalarCode::Equal),
          ArrayShape<NotEqual>(e, ScalarCode::NotEqual), ArrayShape<Greater>(e, ScalarCode::Greater),
          ArrayShape<GreaterEqual>(e, ScalarCode::GreaterEqual), ArrayShape<Less>(e, ScalarCode::Less),
          ArrayShape<LessEqual>(e, ScalarCode::LessEqual)}) {
        if (shape) {
            return shape;
        }
    }
    if (Is<Inc>(e)) {
        return Shape{ScalarCode::Inc, {&static_cast<const Inc&>(e).Value}};
    }
    if (Is<Dec>(e)) {
        return Shape{ScalarCode::Dec, {&static_cast<const Dec&>(e).Value}};
    }
    if (Is<Not>(e)) {
        return Shape{ScalarCode::Not, {&static_cast<const Not&>(e).Value}};
    }
    if (Is<Clamp>(e)) {
        const auto& clamp = static_cast<const Clamp&>(e);
        return Shape{ScalarCode::Clamp, {&clamp.Value, &clamp.Min, &clamp.Max}};
    }
    if (Is<Conditional>(e)) {
        const auto& choice = static_cast<const Conditional&>(e);
        return Shape{ScalarCode::Conditional, {&choice.Condition, &choice.IfTrue, &choice.IfFalse}};
    }
    return std::nullopt;
}

bool IsScalarType(ValueType type) {
    return type == ValueType::Float || type == ValueType::Boolean;
}

// A constant that is exactly the value Value(x) of its type makes: the result of a Conditional
// that chooses it may be made fresh.
bool IsFreshScalar(const Value& v) {
    const auto isPositiveZero = [](float f) { return f == 0.0f && !std::signbit(f); };
    return isPositiveZero(v.Vector.y) && isPositiveZero(v.Vector.z) && v.SubType == ValueType::Unknown &&
           v.Object.IsNone() && v.Text == nullptr && v.Array == nullptr && isPositiveZero(v.LocalEditorRect.x) &&
           isPositiveZero(v.LocalEditorRect.y) && isPositiveZero(v.LocalEditorRect.width) &&
           isPositiveZero(v.LocalEditorRect.height);
}

// What a class's result is made of, given its operands' types.
enum class Rule : std::uint8_t { Arithmetic, Quotient, Number, Truth, Comparison, Equality, Choice };

Rule RuleOf(ScalarCode code) {
    switch (code) {
    case ScalarCode::Add:
    case ScalarCode::Subtract:
    case ScalarCode::Multiply:
    case ScalarCode::Average:
        return Rule::Arithmetic;
    case ScalarCode::Divide:
        return Rule::Quotient;
    case ScalarCode::And:
    case ScalarCode::Or:
    case ScalarCode::Xor:
    case ScalarCode::Not:
        return Rule::Truth;
    case ScalarCode::Greater:
    case ScalarCode::GreaterEqual:
    case ScalarCode::Less:
    case ScalarCode::LessEqual:
        return Rule::Comparison;
    case ScalarCode::Equal:
    case ScalarCode::NotEqual:
        return Rule::Equality;
    case ScalarCode::Conditional:
        return Rule::Choice;
    default:
        return Rule::Number;
    }
}

// Builds one program in evaluation order: each operand's slot before its user, every node,
// variable and built-in once however often the tree uses it.
class Builder {
public:
    explicit Builder(const Brain& brain) : m_brain(brain) {}

    std::unique_ptr<const CompiledExpression> Build(std::int32_t root) {
        const std::optional<Slot> slot = Node(root);
        // A root that would pass a stored value on (a Divide, a Conditional choosing a variable)
        // gives that value's other fields too, which the slots do not keep.
        if (!slot || !slot->Fresh) {
            return nullptr;
        }
        return std::make_unique<ScalarProgram>(std::move(m_slots), std::move(m_code), std::move(m_operands),
                                               slot->Index, slot->Type, slot->Nesting - 1);
    }

private:
    // A slot of the program: its type, the expression levels it takes (0 for a leaf), and whether
    // its value is a fresh Value(x) of its type.
    struct Slot {
        std::uint16_t Index;
        int Nesting;
        ValueType Type;
        bool Fresh;
    };

    std::optional<std::uint16_t> NewSlot(float number) {
        if (m_slots.size() >= ScalarProgram::kMaxSlots) {
            return std::nullopt;
        }
        m_slots.push_back(number);
        return static_cast<std::uint16_t>(m_slots.size() - 1);
    }

    // A constant operand (nesting 0), or the constant value of a node (its own nesting: the depth
    // limit cuts it as any node).
    std::optional<Slot> Constant(float number, ValueType type, bool fresh, int nesting = 0) {
        const std::optional<std::uint16_t> index = NewSlot(number);
        return index ? std::optional<Slot>(Slot{*index, nesting, type, fresh}) : std::nullopt;
    }

    std::optional<Slot> Emit(ScalarInstruction instruction, int nesting, bool fresh) {
        const std::optional<std::uint16_t> index = NewSlot(0.0f);
        if (!index) {
            return std::nullopt;
        }
        instruction.Slot = *index;
        m_code.push_back(instruction);
        return Slot{*index, nesting, instruction.Type, fresh};
    }

    // A leaf read once per run, under id in its table.
    std::optional<Slot> Leaf(std::unordered_map<std::int32_t, Slot>& table, ScalarInstruction instruction, bool fresh) {
        if (const auto found = table.find(instruction.Id); found != table.end()) {
            return found->second;
        }
        const std::optional<Slot> slot = Emit(instruction, 0, fresh);
        if (slot) {
            table.emplace(instruction.Id, *slot);
        }
        return slot;
    }

    std::optional<Slot> Operand(const Value& operand) {
        if (operand.IsConstant()) {
            if (!IsScalarType(operand.Type)) {
                return std::nullopt;
            }
            return Constant(operand.Vector.x, operand.Type, IsFreshScalar(operand));
        }
        if (operand.ID < 0) {
            // -ID of the most negative identifier does not exist: the range is tested first.
            const ValueType type = operand.ID >= -64
                                       ? State::GetBuiltinValueType(static_cast<BuiltinValue>(-operand.ID))
                                       : ValueType::Unknown;
            if (!IsScalarType(type)) {
                return std::nullopt;
            }
            // A number or truth built-in is made as Value(x): fresh.
            return Leaf(m_builtins, {.Code = ScalarCode::Builtin, .Type = type, .Id = -operand.ID}, true);
        }
        if (m_brain.GetExpression(operand.ID) != nullptr) {
            return Node(operand.ID);
        }
        // A reference to nothing (yet) is left to the interpreter: an expression added later
        // under that identifier would change what it reads. A variable is expected to hold a
        // value of its authored type; a run declines when it does not.
        const Variable* variable = m_brain.GetVariable(operand.ID);
        if (variable == nullptr || !IsScalarType(variable->Value.Type)) {
            return std::nullopt;
        }
        return Leaf(m_stored, {.Code = ScalarCode::Stored, .Type = variable->Value.Type, .Id = operand.ID}, false);
    }

    std::optional<Slot> Node(std::int32_t id) {
        if (const auto found = m_nodes.find(id); found != m_nodes.end()) {
            return found->second;
        }
        // A cycle is left to the interpreter's depth limit; so is a tree deeper than it.
        if (m_open.contains(id) || static_cast<int>(m_open.size()) >= State::kMaxEvaluationDepth) {
            return std::nullopt;
        }
        const ExpressionNode* node = m_brain.GetExpression(id);
        const BaseExpression* expression = node != nullptr ? node->Expression() : nullptr;
        const std::optional<Shape> shape = expression != nullptr ? ShapeOf(*expression) : std::nullopt;
        if (!shape) {
            return std::nullopt;
        }
        m_open.insert(id);
        std::vector<Slot> slots;
        for (const Value* operand : shape->Operands) {
            const std::optional<Slot> slot = Operand(*operand);
            if (!slot) {
                return std::nullopt;
            }
            slots.push_back(*slot);
        }
        m_open.erase(id);
        const std::optional<Slot> slot = Combine(shape->Code, slots);
        if (slot) {
            m_nodes.emplace(id, *slot);
        }
        return slot;
    }

    // The instruction of a node over its operand slots, by the type rules of its class.
    std::optional<Slot> Combine(ScalarCode code, const std::vector<Slot>& slots) {
        int nesting = 0;
        for (const Slot& slot : slots) {
            nesting = std::max(nesting, slot.Nesting);
        }
        ++nesting;
        ScalarInstruction instruction{.Code = code, .Type = ValueType::Float};
        std::vector<Slot> listed = slots;
        bool fresh = true;
        switch (RuleOf(code)) {
        case Rule::Arithmetic:
            // Only the Float operands take part; Multiply of no operands at all is 0.
            if (code == ScalarCode::Multiply && slots.empty()) {
                return Constant(0.0f, ValueType::Float, true, nesting);
            }
            std::erase_if(listed, [](const Slot& slot) { return slot.Type != ValueType::Float; });
            break;
        case Rule::Quotient:
            if (slots.empty()) {
                return Constant(0.0f, ValueType::Float, true, nesting);
            }
            // The first operand itself, divided: of its type, and with its other fields.
            instruction.Type = slots.front().Type;
            fresh = false;
            break;
        case Rule::Number:
            break;
        case Rule::Truth:
            instruction.Type = ValueType::Boolean;
            break;
        case Rule::Comparison:
            if (std::any_of(slots.begin(), slots.end(), [](const Slot& s) { return s.Type != ValueType::Float; })) {
                return std::nullopt;
            }
            instruction.Type = ValueType::Boolean;
            break;
        case Rule::Equality:
            if (std::any_of(slots.begin(), slots.end(),
                            [&slots](const Slot& s) { return s.Type != slots.front().Type; })) {
                return std::nullopt;
            }
            instruction.Type = ValueType::Boolean;
            break;
        case Rule::Choice:
            if (slots[1].Type != slots[2].Type) {
                return std::nullopt;
            }
            instruction.Type = slots[1].Type;
            fresh = slots[1].Fresh && slots[2].Fresh;
            break;
        }
        instruction.Count = static_cast<std::uint16_t>(listed.size());
        if (listed.size() == 2) {
            instruction.Code = PairFormOf(code);
        }
        if (listed.size() <= instruction.Near.size()) {
            for (std::size_t i = 0; i < listed.size(); ++i) {
                instruction.Near[i] = listed[i].Index;
                if (!m_code.empty() && m_code.back().Slot == listed[i].Index) {
                    instruction.FromLast = static_cast<std::uint8_t>(instruction.FromLast | 1u << i);
                }
            }
        } else {
            instruction.First = static_cast<std::uint32_t>(m_operands.size());
            for (const Slot& operand : listed) {
                m_operands.push_back(operand.Index);
            }
        }
        // Equal and NotEqual compare by the operands' type; every other instruction's Type is its own.
        const ValueType resultType = instruction.Type;
        if (RuleOf(code) == Rule::Equality) {
            instruction.Type = slots.empty() ? ValueType::Float : slots.front().Type;
        }
        std::optional<Slot> slot = Emit(instruction, nesting, fresh);
        if (slot) {
            slot->Type = resultType;
        }
        return slot;
    }

    const Brain& m_brain;
    std::vector<float> m_slots;
    std::vector<ScalarInstruction> m_code;
    std::vector<std::uint16_t> m_operands;
    std::unordered_map<std::int32_t, Slot> m_nodes;
    std::unordered_map<std::int32_t, Slot> m_stored;
    std::unordered_map<std::int32_t, Slot> m_builtins;
    std::unordered_set<std::int32_t> m_open;
};

} // namespace

std::unique_ptr<const CompiledExpression> CompileScalarTree(const Brain& brain, std::int32_t id) {
    return Builder(brain).Build(id);
}

std::shared_ptr<const CompiledExpressions> CompileScalarTrees(const Brain& brain) {
    auto compiled = std::make_shared<CompiledExpressions>();
    for (const auto& [id, node] : brain.Expressions) {
        if (std::unique_ptr<const CompiledExpression> program = CompileScalarTree(brain, id)) {
            compiled->Add(id, std::move(program));
        }
    }
    return compiled->IsEmpty() ? nullptr : compiled;
}

std::shared_ptr<const CompiledExpressions> SharedScalarTrees(const std::shared_ptr<const Brain>& brain) {
    // The brains compiled so far, while they live. The identifier counter and the node count tell
    // a brain that has been edited by adding or removing nodes (tests and tools build brains
    // piece by piece; a loaded brain never changes).
    struct Entry {
        std::weak_ptr<const Brain> Owner{};
        std::int32_t LastId = 0;
        std::size_t Nodes = 0;
        std::shared_ptr<const CompiledExpressions> Programs{};
    };
    static std::vector<Entry> compiled;
    std::erase_if(compiled, [](const Entry& entry) { return entry.Owner.expired(); });
    const auto same = [&brain](const Entry& entry) { return entry.Owner.lock() == brain; };
    auto found = std::find_if(compiled.begin(), compiled.end(), same);
    if (found == compiled.end()) {
        found = compiled.insert(compiled.end(), Entry{.Owner = brain});
    } else if (found->LastId == brain->_id && found->Nodes == brain->Expressions.size()) {
        return found->Programs;
    }
    found->LastId = brain->_id;
    found->Nodes = brain->Expressions.size();
    found->Programs = CompileScalarTrees(*brain);
    return found->Programs;
}

} // namespace kestrel::ai
