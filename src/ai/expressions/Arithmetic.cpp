#include "ai/expressions/Arithmetic.h"

#include <array>

namespace kestrel::ai {
namespace {

constexpr OperatorTexts kAddTexts{"Add()", " + ", "Add(...)"};
// "Subract()" is the text authors know this class by when it has no operands.
constexpr OperatorTexts kSubtractTexts{"Subract()", " - ", "Subtract(...)"};
constexpr OperatorTexts kMultiplyTexts{"Multiply()", " * ", "Multiply(...)"};
constexpr OperatorTexts kDivideTexts{"Divide()", " / ", "Divide(...)"};

// The arithmetic operands folded into an accumulator that starts at start: combine(accumulator,
// operand as the rule reads it with neutral for a Vector2's z, the operand itself) for each one of
// an arithmetic type. The result takes the widest type among all operands.
template <class Combine>
Value Accumulate(State& state, std::span<const Value> values, glm::vec3 start, float neutral, Combine combine) {
    glm::vec3 accumulator = start;
    ValueType type = ValueType::Float;
    Value scratch;
    for (const Value& element : values) {
        const Value& v = Resolve(state, element, scratch);
        glm::vec3 operand;
        if (ArithmeticOperand(v, neutral, operand)) {
            combine(accumulator, operand, v);
        }
        type = WidenArithmetic(type, v.Type);
    }
    return ArithmeticResult(accumulator, type);
}

// The sum and count of the arithmetic operands that Average walks, with the widened type.
struct AverageSum {
    glm::vec3 Sum{0.0f};
    std::int32_t Count = 0;
    ValueType Type = ValueType::Float;

    // One operand read as type (its own Type, or the element type of its array).
    void Add(const Value& value, ValueType type) {
        glm::vec3 operand;
        Value typed = value;
        typed.Type = type;
        if (ArithmeticOperand(typed, 0.0f, operand)) {
            Sum += operand;
            ++Count;
        }
    }

    void Walk(State& state, std::span<const Value> values, int depth) {
        Value scratch;
        for (const Value& element : values) {
            const Value& v = Resolve(state, element, scratch);
            if (v.Type != ValueType::Array) {
                Add(v, v.Type);
                Type = WidenArithmetic(Type, v.Type);
            } else if (v.SubType == ValueType::Unknown) {
                if (depth < detail::kMaxArrayNesting) {
                    Walk(state, v.Elements(), depth + 1);
                }
            } else if (v.SubType == ValueType::Float || v.SubType == ValueType::Vector2 ||
                       v.SubType == ValueType::Vector3) {
                // Typed arrays hold their elements as stored: they are not references.
                for (const Value& held : v.Elements()) {
                    Add(held, v.SubType);
                }
                Type = WidenArithmetic(Type, v.SubType);
            }
        }
    }
};

} // namespace

// --- Add

const ClassDescriptor& Add::StaticClass() noexcept {
    return OperandsClass<Add>("Add", "Arithmetic", 2);
}

Value Add::Evaluate(std::int32_t /*id*/, State& state) const {
    return Accumulate(state, Values, glm::vec3(0.0f), 0.0f,
                      [](glm::vec3& sum, glm::vec3 operand, const Value& /*v*/) { sum += operand; });
}

std::string Add::GetText(const ValueNamer& brain) const {
    return OperatorText(Values, brain, kAddTexts);
}

ValueType Add::GetReturnType(const ValueNamer& brain) const {
    return ArithmeticReturnType(Values, brain);
}

// --- Subtract

const ClassDescriptor& Subtract::StaticClass() noexcept {
    return OperandsClass<Subtract>("Subtract", "Arithmetic", 2);
}

Value Subtract::Evaluate(std::int32_t /*id*/, State& state) const {
    // The first arithmetic operand starts the difference with its stored vector: a Float is not
    // spread over y and z there.
    bool first = true;
    return Accumulate(state, Values, glm::vec3(0.0f), 0.0f,
                      [&first](glm::vec3& difference, glm::vec3 operand, const Value& v) {
                          difference = first ? v.Vector : difference - operand;
                          first = false;
                      });
}

std::string Subtract::GetText(const ValueNamer& brain) const {
    return OperatorText(Values, brain, kSubtractTexts);
}

ValueType Subtract::GetReturnType(const ValueNamer& brain) const {
    return ArithmeticReturnType(Values, brain);
}

// --- Multiply

const ClassDescriptor& Multiply::StaticClass() noexcept {
    return OperandsClass<Multiply>("Multiply", "Arithmetic", 2);
}

Value Multiply::Evaluate(std::int32_t /*id*/, State& state) const {
    if (Values.empty()) {
        return Value(0.0f);
    }
    return Accumulate(state, Values, glm::vec3(1.0f), 1.0f,
                      [](glm::vec3& product, glm::vec3 operand, const Value& /*v*/) { product *= operand; });
}

std::string Multiply::GetText(const ValueNamer& brain) const {
    return OperatorText(Values, brain, kMultiplyTexts);
}

ValueType Multiply::GetReturnType(const ValueNamer& brain) const {
    return ArithmeticReturnType(Values, brain);
}

// --- Divide

const ClassDescriptor& Divide::StaticClass() noexcept {
    return OperandsClass<Divide>("Divide", "Arithmetic", 2);
}

Value Divide::Evaluate(std::int32_t /*id*/, State& state) const {
    if (Values.empty()) {
        return Value(0.0f);
    }
    Value quotient = state.Dereference(Values.front());
    for (std::size_t i = 1; i < Values.size(); ++i) {
        quotient.Vector /= FloatOf(state, Values[i]);
    }
    return quotient;
}

std::string Divide::GetText(const ValueNamer& brain) const {
    return OperatorText(Values, brain, kDivideTexts);
}

ValueType Divide::GetReturnType(const ValueNamer& brain) const {
    return ArithmeticReturnType(Values, brain);
}

// --- Inc, Dec

const ClassDescriptor& Inc::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 1> kFields{ValueField("Value", &Inc::Value)};
    static constexpr ClassDescriptor kClass = ExpressionClass<Inc>("Inc", kFields, "Arithmetic");
    return kClass;
}

ai::Value Inc::Evaluate(std::int32_t /*id*/, State& state) const {
    return ai::Value(FloatOf(state, Value) + 1.0f);
}

std::string Inc::GetText(const ValueNamer& brain) const {
    return CallText("Inc", Value, brain);
}

const ClassDescriptor& Dec::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 1> kFields{ValueField("Value", &Dec::Value)};
    static constexpr ClassDescriptor kClass = ExpressionClass<Dec>("Dec", kFields, "Arithmetic");
    return kClass;
}

ai::Value Dec::Evaluate(std::int32_t /*id*/, State& state) const {
    return ai::Value(FloatOf(state, Value) - 1.0f);
}

std::string Dec::GetText(const ValueNamer& brain) const {
    return CallText("Dec", Value, brain);
}

// --- Average

const ClassDescriptor& Average::StaticClass() noexcept {
    return OperandsClass<Average>("Average", "Array", 1);
}

Value Average::Evaluate(std::int32_t /*id*/, State& state) const {
    AverageSum average;
    average.Walk(state, Values, 0);
    const auto count = static_cast<float>(average.Count);
    if (average.Type == ValueType::Vector2 || average.Type == ValueType::Vector3) {
        return ArithmeticResult(average.Sum / count, average.Type);
    }
    return Value(average.Sum.x / count);
}

std::string Average::GetText(const ValueNamer& brain) const {
    switch (Values.size()) {
    case 0:
        return "Average()";
    case 1:
        return Values[0].GetText(brain);
    case 2:
        return "Average(" + Values[0].GetText(brain) + ", " + Values[1].GetText(brain) + ")";
    default:
        return "Average(...)";
    }
}

ValueType Average::GetReturnType(const ValueNamer& brain) const {
    return ArithmeticReturnType(Values, brain);
}

} // namespace kestrel::ai
