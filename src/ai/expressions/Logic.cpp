/*
 * Turns operand values into a Boolean, or in Conditional into one of two values, for expressions
 * evaluated against a State. The operators over several operands share one path:
 * BooleanOperator::Evaluate calls the class's Test, which walks Values, resolving operands one by
 * one as it reaches them, and wraps the answer in a Value. The ordering tests run through
 * CompareWithFirst and the equality tests through WalkEquality, so a change in either helper
 * reaches all the classes built on it. The expressions store no result between evaluations.
 */
#include "ai/expressions/Logic.h"

namespace kestrel::ai {
namespace {

// The texts have static storage because an operator keeps only a pointer to its entry in m_texts,
// and that pointer must stay valid as long as the expression lives.
constexpr OperatorTexts kAndTexts{"And()", " and ", "And(...)"};
constexpr OperatorTexts kOrTexts{"Or()", " or ", "Or(...)"};
constexpr OperatorTexts kXorTexts{"Xor()", " xor ", "Xor(...)"};
constexpr OperatorTexts kEqualTexts{"Equal()", " = ", "Equal(...)"};
constexpr OperatorTexts kNotEqualTexts{"NotEqual()", " != ", "NotEqual(...)"};
constexpr OperatorTexts kGreaterTexts{"Greater()", " > ", "Greater(...)"};
constexpr OperatorTexts kLessTexts{"Less()", " < ", "Less(...)"};
constexpr OperatorTexts kLessEqualTexts{"LessEqual()", " <= ", "LessEqual(...)"};

// Every dereferenced operand is a Float and holds(first, later) for each later one; true for one
// operand, false for none.
template <class Holds> bool CompareWithFirst(State& state, std::span<const Value> values, Holds holds) {
    if (values.empty()) {
        return false;
    }
    // The first operand gets a Value of its own instead of scratch, because scratch is handed to
    // Resolve for each later operand while first must stay readable through the whole loop.
    const Value first = state.Dereference(values.front());
    if (first.Type != ValueType::Float) {
        return false;
    }
    Value scratch;
    for (const Value& element : values.subspan(1)) {
        // v may refer to scratch, so use it within this pass only; the next Resolve is given the
        // same scratch.
        const Value& v = Resolve(state, element, scratch);
        // The type test comes first so that Float() is read from Floats only. Nothing is
        // converted: one later operand of another type fails the whole comparison, and so does a
        // later NaN.
        if (v.Type != ValueType::Float || !holds(first.Float(), v.Float())) {
            return false;
        }
    }
    return true;
}

// Whether every later operand IsEqual to the first (AllEqual; false without operands) or none does
// (NoneEqual; true without operands).
enum class EqualWalk : std::uint8_t { AllEqual, NoneEqual };
bool WalkEquality(State& state, std::span<const Value> values, EqualWalk walk) {
    if (values.empty()) {
        return walk == EqualWalk::NoneEqual;
    }
    const Value first = state.Dereference(values.front());
    Value scratch;
    for (const Value& element : values.subspan(1)) {
        const bool equal = first.IsEqual(Resolve(state, element, scratch));
        // The right side is the answer each pair must give: true for AllEqual, false for
        // NoneEqual. With 1, 2, 2 NoneEqual holds, as the two 2s are not compared with each other,
        // while AllEqual stops at the first 2.
        if (equal != (walk == EqualWalk::AllEqual)) {
            return false;
        }
    }
    // A lone operand skips the loop and lands here, so both walks are true for it.
    return true;
}

} // namespace

// --- Conditional, Not

const ClassDescriptor& Conditional::StaticClass() noexcept {
    // Both tables are static constexpr, so the returned reference stays valid and the descriptor
    // is ready when the constructor passes StaticClass() to its base, before the object's own
    // members exist.
    static constexpr std::array<FieldDescriptor, 3> kFields{
        ValueField("Condition", &Conditional::Condition),
        ValueField("IfTrue", &Conditional::IfTrue),
        ValueField("IfFalse", &Conditional::IfFalse),
    };
    static constexpr ClassDescriptor kClass = ExpressionClass<Conditional>("Conditional", kFields, {});
    return kClass;
}

// The condition picks the branch before anything is dereferenced, so the branch not taken is left
// unevaluated here.
ai::Value Conditional::Evaluate(std::int32_t /*id*/, State& state) const {
    return state.Dereference(BoolOf(state, Condition) ? IfTrue : IfFalse);
}

std::string Conditional::GetText(const ValueNamer& brain) const {
    return CallText("Conditional", Condition, brain);
}

// Read from IfTrue alone; the type of IfFalse plays no part in the answer.
ValueType Conditional::GetReturnType(const ValueNamer& brain) const {
    return brain.GetValueType(IfTrue);
}

const ClassDescriptor& Not::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 1> kFields{ValueField("Value", &Not::Value)};
    static constexpr ClassDescriptor kClass = ExpressionClass<Not>("Not", kFields, "Boolean");
    return kClass;
}

// The return type is written ai::Value because the member Value hides the type name inside this
// class.
ai::Value Not::Evaluate(std::int32_t /*id*/, State& state) const {
    return ai::Value(!BoolOf(state, Value));
}

std::string Not::GetText(const ValueNamer& brain) const {
    return "Not " + Value.GetText(brain);
}

// --- The Boolean operators

Value BooleanOperator::Evaluate(std::int32_t /*id*/, State& state) const {
    return Value(Test(state));
}

std::string BooleanOperator::GetText(const ValueNamer& brain) const {
    // A null m_texts, as GreaterEqual passes, goes to BaseExpression's text; the test has to come
    // before the dereference.
    return m_texts != nullptr ? OperatorText(Values, brain, *m_texts) : BaseExpression::GetText(brain);
}

And::And() : BooleanOperator(StaticClass(), &kAndTexts) {}
const ClassDescriptor& And::StaticClass() noexcept {
    return OperandsClass<And>("And", "Boolean", 2);
}
// Operands after the first false one are not resolved, so their order decides which of them run.
bool And::Test(State& state) const {
    Value scratch;
    for (const Value& element : Values) {
        if (!Resolve(state, element, scratch).Bool()) {
            return false;
        }
    }
    // An empty Values also falls through the loop; without this test an And with no operands would
    // be true.
    return !Values.empty();
}

Or::Or() : BooleanOperator(StaticClass(), &kOrTexts) {}
const ClassDescriptor& Or::StaticClass() noexcept {
    return OperandsClass<Or>("Or", "Boolean", 2);
}
bool Or::Test(State& state) const {
    Value scratch;
    for (const Value& element : Values) {
        if (Resolve(state, element, scratch).Bool()) {
            return true;
        }
    }
    return false;
}

Xor::Xor() : BooleanOperator(StaticClass(), &kXorTexts) {}
const ClassDescriptor& Xor::StaticClass() noexcept {
    return OperandsClass<Xor>("Xor", "Boolean", 2);
}
// Counts only as far as two: the second true operand ends the walk with false. This is not parity,
// so three true operands give false.
bool Xor::Test(State& state) const {
    bool found = false;
    Value scratch;
    for (const Value& element : Values) {
        if (Resolve(state, element, scratch).Bool()) {
            if (found) {
                return false;
            }
            found = true;
        }
    }
    return found;
}

Equal::Equal() : BooleanOperator(StaticClass(), &kEqualTexts) {}
const ClassDescriptor& Equal::StaticClass() noexcept {
    return OperandsClass<Equal>("Equal", "Comparison", 2);
}
bool Equal::Test(State& state) const {
    return WalkEquality(state, Values, EqualWalk::AllEqual);
}

NotEqual::NotEqual() : BooleanOperator(StaticClass(), &kNotEqualTexts) {}
const ClassDescriptor& NotEqual::StaticClass() noexcept {
    return OperandsClass<NotEqual>("NotEqual", "Comparison", 2);
}
bool NotEqual::Test(State& state) const {
    return WalkEquality(state, Values, EqualWalk::NoneEqual);
}

Greater::Greater() : BooleanOperator(StaticClass(), &kGreaterTexts) {}
const ClassDescriptor& Greater::StaticClass() noexcept {
    return OperandsClass<Greater>("Greater", "Comparison", 2);
}
bool Greater::Test(State& state) const {
    return CompareWithFirst(state, Values, [](float first, float later) { return first > later; });
}

// GreaterEqual has no operator texts of its own: authors know it by its default text.
GreaterEqual::GreaterEqual() : BooleanOperator(StaticClass(), nullptr) {}
const ClassDescriptor& GreaterEqual::StaticClass() noexcept {
    return OperandsClass<GreaterEqual>("GreaterEqual", "Comparison", 2);
}
// Not the opposite of Less: with an operand that is no Float both are false. 3, 3, 1 holds here,
// while Greater fails at the second 3.
bool GreaterEqual::Test(State& state) const {
    return CompareWithFirst(state, Values, [](float first, float later) { return first >= later; });
}

Less::Less() : BooleanOperator(StaticClass(), &kLessTexts) {}
const ClassDescriptor& Less::StaticClass() noexcept {
    return OperandsClass<Less>("Less", "Comparison", 2);
}
// 1, 3, 2 holds, since 1 < 3 and 1 < 2; the step down from 3 to 2 is not looked at.
bool Less::Test(State& state) const {
    return CompareWithFirst(state, Values, [](float first, float later) { return first < later; });
}

LessEqual::LessEqual() : BooleanOperator(StaticClass(), &kLessEqualTexts) {}
const ClassDescriptor& LessEqual::StaticClass() noexcept {
    return OperandsClass<LessEqual>("LessEqual", "Comparison", 2);
}
bool LessEqual::Test(State& state) const {
    return CompareWithFirst(state, Values, [](float first, float later) { return first <= later; });
}

} // namespace kestrel::ai
