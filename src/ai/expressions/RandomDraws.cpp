/*
 * Gives expressions a random number, a random yes or no, and a random choice between two values.
 * All randomness comes from State::Random; Chance and ChanceConditional reach it through Draw, so
 * both treat a fraction alike. Each evaluation draws afresh, so the same expression can answer
 * differently from one call to the next.
 */
#include "ai/expressions/RandomDraws.h"

#include <algorithm>

namespace kestrel::ai {
namespace {

// A draw from [0, 1] that falls at or below fraction: never for 0, always for 1.
bool Draw(State& state, float fraction) {
    // kSmallestFloat lifts a draw of exactly 0 above a fraction of 0, yet is too small to push a
    // draw of 1 past a fraction of 1. With 0.25 a draw of 0.2 passes and 0.3 fails.
    return state.Random(0.0f, 1.0f) + kSmallestFloat <= fraction;
}

} // namespace

const ClassDescriptor& Random::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 2> kFields{
        ValueField("Min", &Random::Min),
        ValueField("Max", &Random::Max),
    };
    static constexpr ClassDescriptor kClass = ExpressionClass<Random>("Random", kFields, "Random");
    return kClass;
}

ai::Value Random::Evaluate(std::int32_t /*id*/, State& state) const {
    // Each bound is read once into a local, since both are used twice below and an operand that is
    // itself random could differ between reads.
    const float a = FloatOf(state, Min);
    const float b = FloatOf(state, Max);
    // Sorting the bounds lets them be given in either order: 5 and 2 draw from 2 to 5.
    return ai::Value(state.Random(std::min(a, b), std::max(a, b)));
}

std::string Random::GetText(const ValueNamer& brain) const {
    return "Random(" + Min.GetText(brain) + ", " + Max.GetText(brain) + ")";
}

const ClassDescriptor& Chance::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 1> kFields{ValueField("Fraction", &Chance::Fraction)};
    static constexpr ClassDescriptor kClass = ExpressionClass<Chance>("Chance", kFields, "Random");
    return kClass;
}

ai::Value Chance::Evaluate(std::int32_t /*id*/, State& state) const {
    return ai::Value(Draw(state, FloatOf(state, Fraction)));
}

std::string Chance::GetText(const ValueNamer& brain) const {
    return CallText("Chance", Fraction, brain);
}

const ClassDescriptor& ChanceConditional::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 3> kFields{
        ValueField("Chance", &ChanceConditional::Chance),
        ValueField("IfGreater", &ChanceConditional::IfGreater),
        ValueField("IfLesser", &ChanceConditional::IfLesser),
    };
    static constexpr ClassDescriptor kClass =
        ExpressionClass<ChanceConditional>("ChanceConditional", kFields, "Random");
    return kClass;
}

ai::Value ChanceConditional::Evaluate(std::int32_t /*id*/, State& state) const {
    // IfGreater is taken when Chance beats the draw, not when the draw is the greater: with 0.3 a
    // draw of 0.2 gives IfGreater and 0.7 gives IfLesser. Only the chosen value is dereferenced.
    return state.Dereference(Draw(state, FloatOf(state, Chance)) ? IfGreater : IfLesser);
}

std::string ChanceConditional::GetText(const ValueNamer& brain) const {
    return Chance.GetText(brain) + " ? " + IfGreater.GetText(brain) + " : " + IfLesser.GetText(brain);
}

// Answers for IfGreater alone, whichever value Evaluate picks.
ValueType ChanceConditional::GetReturnType(const ValueNamer& brain) const {
    return brain.GetValueType(IfGreater);
}

} // namespace kestrel::ai
