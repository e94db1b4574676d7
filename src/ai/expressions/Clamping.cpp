/*
 * Limits numbers after reading each operand as a Float through the State. Min and Max share Fold,
 * which walks the operand list once and lets a small lambda choose between the running result and
 * the next reading. Clamp and WrapOver have named operands instead and decide by plain
 * comparisons, so the order of their tests settles what happens with NaN and with crossed bounds.
 */
#include "ai/expressions/Clamping.h"

#include <algorithm>

namespace kestrel::ai {
namespace {

// " + " between two operands is the text authors know Min and Max by.
constexpr OperatorTexts kMinTexts{"Min()", " + ", "Min(...)"};
constexpr OperatorTexts kMaxTexts{"Max()", " + ", "Max(...)"};

// The Float readings of the operands folded by pick; 0 without operands.
template <class Pick> float Fold(State& state, std::span<const Value> values, Pick pick) {
    // Must come first: front() and subspan(1) need at least one element.
    if (values.empty()) {
        return 0.0f;
    }
    // The first operand seeds the result; starting from 0 would make the Min of 3 and 5 come out
    // as 0. A single operand is returned as it is.
    float result = FloatOf(state, values.front());
    Value scratch;
    for (const Value& element : values.subspan(1)) {
        // The resolved value is read as a Float at once, so scratch can serve again for the next
        // operand.
        result = pick(result, Resolve(state, element, scratch).Float());
    }
    return result;
}

} // namespace

const ClassDescriptor& Min::StaticClass() noexcept {
    return OperandsClass<Min>("Min", "Clamping", 2);
}

Value Min::Evaluate(std::int32_t /*id*/, State& state) const {
    // For 4, 1, 3 the result goes from 4 to 1 and stays there. A NaN in a later operand fails the
    // comparison and is passed over, but a NaN in the first one stays to the end.
    return Value(Fold(state, Values, [](float a, float b) { return b < a ? b : a; }));
}

std::string Min::GetText(const ValueNamer& brain) const {
    return OperatorText(Values, brain, kMinTexts);
}

const ClassDescriptor& Max::StaticClass() noexcept {
    return OperandsClass<Max>("Max", "Clamping", 2);
}

Value Max::Evaluate(std::int32_t /*id*/, State& state) const {
    // The same NaN behaviour as in Min, as the comparison is again false for NaN.
    return Value(Fold(state, Values, [](float a, float b) { return b > a ? b : a; }));
}

std::string Max::GetText(const ValueNamer& brain) const {
    return OperatorText(Values, brain, kMaxTexts);
}

const ClassDescriptor& Clamp::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 3> kFields{
        ValueField("Value", &Clamp::Value),
        ValueField("Min", &Clamp::Min),
        ValueField("Max", &Clamp::Max),
    };
    static constexpr ClassDescriptor kClass = ExpressionClass<Clamp>("Clamp", kFields, "Clamping");
    return kClass;
}

ai::Value Clamp::Evaluate(std::int32_t /*id*/, State& state) const {
    const float v = FloatOf(state, Value);
    const float low = FloatOf(state, Min);
    const float high = FloatOf(state, Max);
    // With bounds 0 and 1, -2 gives 0 and 5 gives 1. With Min 3 and Max 1, a Value of 2 stops here
    // and gives 3, while 4 passes this test and gives 1.
    if (v <= low) {
        return ai::Value(low);
    }
    return ai::Value(v < high ? v : high);
}

std::string Clamp::GetText(const ValueNamer& brain) const {
    return "Clamp( " + Value.GetText(brain) + ")";
}

const ClassDescriptor& WrapOver::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 2> kFields{
        ValueField("Value", &WrapOver::Value),
        ValueField("Count", &WrapOver::Count),
    };
    static constexpr ClassDescriptor kClass = ExpressionClass<WrapOver>("WrapOver", kFields, "Clamping");
    return kClass;
}

ai::Value WrapOver::Evaluate(std::int32_t /*id*/, State& state) const {
    const float v = FloatOf(state, Value);
    const ai::Value count = state.Dereference(Count);
    // An array's limit is what it holds now: a reused scratch array is longer than its Count.
    const float limit = count.Type == ValueType::Array ? static_cast<float>(count.Elements().size()) : count.Float();
    // With a limit of 3, 2 stays 2, while 3 and 7 both give 0. A limit of 0, as from an empty
    // array, turns every Value from 0 up into 0. A NaN Value fails the test and is returned.
    return ai::Value(v >= limit ? 0.0f : v);
}

std::string WrapOver::GetText(const ValueNamer& brain) const {
    return "WrapOver( " + Count.GetText(brain) + ")";
}

} // namespace kestrel::ai
