#include "ai/expressions/ScalarProgram.h"

#include "ai/runtime/State.h"

#include <cassert>
#include <cmath>

namespace kestrel::ai {
namespace {

// Value::Bool of a number: |x| >= 1 (x truncates to non-zero or is infinite; NaN reads false).
bool Truth(float x) {
    return std::fabs(x) >= 1.0f;
}

float FromBool(bool b) {
    return b ? 1.0f : 0.0f;
}

// The operand numbers of one instruction.
class Operands {
public:
    Operands(const float* slots, const std::uint16_t* indices, std::size_t count)
        : m_slots(slots), m_indices(indices), m_count(count) {}
    [[nodiscard]] std::size_t size() const noexcept { return m_count; }
    [[nodiscard]] float operator[](std::size_t i) const noexcept { return m_slots[m_indices[i]]; }

private:
    const float* m_slots;
    const std::uint16_t* m_indices;
    std::size_t m_count;
};

// The folds below repeat the float operations of the classes in their order: the first sum
// starts from 0 and the first product from 1 as there (0 + -0 is +0), so the bits agree.

float Sum(const Operands& x) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sum += x[i];
    }
    return sum;
}

float Difference(const Operands& x) {
    if (x.size() == 0) {
        return 0.0f;
    }
    float difference = x[0];
    for (std::size_t i = 1; i < x.size(); ++i) {
        difference -= x[i];
    }
    return difference;
}

float Product(const Operands& x) {
    float product = 1.0f;
    for (std::size_t i = 0; i < x.size(); ++i) {
        product *= x[i];
    }
    return product;
}

float Quotient(const Operands& x) {
    float quotient = x[0];
    for (std::size_t i = 1; i < x.size(); ++i) {
        quotient /= x[i];
    }
    return quotient;
}

// Min (pickLower) or Max: the first, then each later one that is lower (higher); 0 without operands.
float Fold(const Operands& x, bool pickLower) {
    if (x.size() == 0) {
        return 0.0f;
    }
    float result = x[0];
    for (std::size_t i = 1; i < x.size(); ++i) {
        if (pickLower ? x[i] < result : x[i] > result) {
            result = x[i];
        }
    }
    return result;
}

float ClampOf(const Operands& x) {
    const float v = x[0];
    const float low = x[1];
    const float high = x[2];
    if (v <= low) {
        return low;
    }
    return v < high ? v : high;
}

int TrueCount(const Operands& x, int enough) {
    int found = 0;
    for (std::size_t i = 0; i < x.size() && found < enough; ++i) {
        found += Truth(x[i]) ? 1 : 0;
    }
    return found;
}

bool AllTrue(const Operands& x) {
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (!Truth(x[i])) {
            return false;
        }
    }
    return x.size() != 0;
}

// Value::IsEqual of two values of type: two Floats compare exactly, two Booleans by their truth.
bool SameAs(ValueType type, float a, float b) {
    return type == ValueType::Float ? a == b : Truth(a) == Truth(b);
}

// Equal (allEqual) or NotEqual over operands of one type: every later one equal to the first
// (none equal).
bool EqualityWalk(const Operands& x, ValueType type, bool allEqual) {
    if (x.size() == 0) {
        return !allEqual;
    }
    for (std::size_t i = 1; i < x.size(); ++i) {
        const bool equal = SameAs(type, x[0], x[i]);
        if (equal != allEqual) {
            return false;
        }
    }
    return true;
}

// The chained comparisons over Float operands: holds(first, later) for each later one.
template <class Holds> bool CompareWithFirst(const Operands& x, Holds holds) {
    if (x.size() == 0) {
        return false;
    }
    for (std::size_t i = 1; i < x.size(); ++i) {
        if (!holds(x[0], x[i])) {
            return false;
        }
    }
    return true;
}

float Combine(const ScalarInstruction& instruction, const Operands& x) {
    switch (instruction.Code) {
    case ScalarCode::Add:
        return Sum(x);
    case ScalarCode::Subtract:
        return Difference(x);
    case ScalarCode::Multiply:
        return Product(x);
    case ScalarCode::Divide:
        return Quotient(x);
    case ScalarCode::Average:
        return Sum(x) / static_cast<float>(x.size());
    case ScalarCode::Min:
        return Fold(x, true);
    case ScalarCode::Max:
        return Fold(x, false);
    case ScalarCode::Clamp:
        return ClampOf(x);
    case ScalarCode::And:
        return FromBool(AllTrue(x));
    case ScalarCode::Or:
        return FromBool(TrueCount(x, 1) == 1);
    case ScalarCode::Xor:
        return FromBool(TrueCount(x, 2) == 1);
    case ScalarCode::Equal:
        return FromBool(EqualityWalk(x, instruction.Type, true));
    case ScalarCode::NotEqual:
        return FromBool(EqualityWalk(x, instruction.Type, false));
    case ScalarCode::Greater:
        return FromBool(CompareWithFirst(x, [](float a, float b) { return a > b; }));
    case ScalarCode::GreaterEqual:
        return FromBool(CompareWithFirst(x, [](float a, float b) { return a >= b; }));
    case ScalarCode::Less:
        return FromBool(CompareWithFirst(x, [](float a, float b) { return a < b; }));
    case ScalarCode::LessEqual:
        return FromBool(CompareWithFirst(x, [](float a, float b) { return a <= b; }));
    default:
        break;
    }
    assert(false && "a leaf is loaded and a pair combined in the run");
    return 0.0f;
}

} // namespace

ScalarCode PairFormOf(ScalarCode code) noexcept {
    switch (code) {
    case ScalarCode::Add:
        return ScalarCode::AddPair;
    case ScalarCode::Subtract:
        return ScalarCode::SubtractPair;
    case ScalarCode::Multiply:
        return ScalarCode::MultiplyPair;
    case ScalarCode::Divide:
        return ScalarCode::DividePair;
    case ScalarCode::Average:
        return ScalarCode::AveragePair;
    case ScalarCode::Min:
        return ScalarCode::MinPair;
    case ScalarCode::Max:
        return ScalarCode::MaxPair;
    case ScalarCode::And:
        return ScalarCode::AndPair;
    case ScalarCode::Or:
        return ScalarCode::OrPair;
    case ScalarCode::Xor:
        return ScalarCode::XorPair;
    case ScalarCode::Equal:
        return ScalarCode::EqualPair;
    case ScalarCode::NotEqual:
        return ScalarCode::NotEqualPair;
    case ScalarCode::Greater:
        return ScalarCode::GreaterPair;
    case ScalarCode::GreaterEqual:
        return ScalarCode::GreaterEqualPair;
    case ScalarCode::Less:
        return ScalarCode::LessPair;
    case ScalarCode::LessEqual:
        return ScalarCode::LessEqualPair;
    default:
        return code;
    }
}

ScalarProgram::ScalarProgram(std::vector<float> slots, std::vector<ScalarInstruction> code,
                             std::vector<std::uint16_t> operands, std::uint16_t root, ValueType type, int nesting)
    : m_slots(std::move(slots)), m_code(std::move(code)), m_operands(std::move(operands)), m_root(root), m_type(type),
      m_nesting(nesting) {
    assert(m_root < m_slots.size() && m_slots.size() <= kMaxSlots && "the root is a slot, and the slots fit");
}

bool ScalarProgram::Run(State& state, int depth, Value& result) const {
    // The deepest node of the tree would read as the default value there.
    if (depth + m_nesting > State::kMaxEvaluationDepth) {
        return false;
    }
    float* slots = m_slots.data();
    // The value the previous instruction wrote, kept in a register as well: most operands are the
    // previous node's value, and reading that back from its slot would wait on the store.
    float last = 0.0f;
    for (const ScalarInstruction& instruction : m_code) {
        const auto at = [&](std::size_t k) {
            return (instruction.FromLast >> k & 1u) != 0 ? last : slots[instruction.Near[k]];
        };
        float value = 0.0f;
        switch (instruction.Code) {
        case ScalarCode::Stored: {
            // A value of another type than the program's, or a stored reference (which the
            // interpreter resolves once more), is the interpreter's to read.
            const Value& v = state.Stored(instruction.Id);
            if (v.Type != instruction.Type || v.ID != 0) {
                return false;
            }
            value = v.Vector.x;
            break;
        }
        case ScalarCode::Builtin:
            value = state.GetBuiltin(static_cast<BuiltinValue>(instruction.Id)).Vector.x;
            break;
        // The one- to three-operand forms read their operands directly. The sums and products
        // start from 0 and 1 as the classes' folds do.
        case ScalarCode::Inc:
            value = at(0) + 1.0f;
            break;
        case ScalarCode::Dec:
            value = at(0) - 1.0f;
            break;
        case ScalarCode::Not:
            value = FromBool(!Truth(at(0)));
            break;
        case ScalarCode::Conditional:
            value = Truth(at(0)) ? at(1) : at(2);
            break;
        case ScalarCode::AddPair:
            value = (0.0f + at(0)) + at(1);
            break;
        case ScalarCode::SubtractPair:
            value = at(0) - at(1);
            break;
        case ScalarCode::MultiplyPair:
            value = (1.0f * at(0)) * at(1);
            break;
        case ScalarCode::DividePair:
            value = at(0) / at(1);
            break;
        case ScalarCode::AveragePair:
            value = ((0.0f + at(0)) + at(1)) / 2.0f;
            break;
        case ScalarCode::MinPair: {
            const float a = at(0);
            const float b = at(1);
            value = b < a ? b : a;
            break;
        }
        case ScalarCode::MaxPair: {
            const float a = at(0);
            const float b = at(1);
            value = b > a ? b : a;
            break;
        }
        case ScalarCode::AndPair:
            value = FromBool(Truth(at(0)) && Truth(at(1)));
            break;
        case ScalarCode::OrPair:
            value = FromBool(Truth(at(0)) || Truth(at(1)));
            break;
        case ScalarCode::XorPair:
            value = FromBool(Truth(at(0)) != Truth(at(1)));
            break;
        case ScalarCode::EqualPair:
            value = FromBool(SameAs(instruction.Type, at(0), at(1)));
            break;
        case ScalarCode::NotEqualPair:
            value = FromBool(!SameAs(instruction.Type, at(0), at(1)));
            break;
        case ScalarCode::GreaterPair:
            value = FromBool(at(0) > at(1));
            break;
        case ScalarCode::GreaterEqualPair:
            value = FromBool(at(0) >= at(1));
            break;
        case ScalarCode::LessPair:
            value = FromBool(at(0) < at(1));
            break;
        case ScalarCode::LessEqualPair:
            value = FromBool(at(0) <= at(1));
            break;
        default: {
            const std::uint16_t* indices =
                instruction.Count <= instruction.Near.size() ? instruction.Near.data() : &m_operands[instruction.First];
            value = Combine(instruction, Operands(slots, indices, instruction.Count));
            break;
        }
        }
        slots[instruction.Slot] = value;
        last = value;
    }
    result = Value(glm::vec3(slots[m_root], 0.0f, 0.0f), m_type);
    return true;
}

} // namespace kestrel::ai
