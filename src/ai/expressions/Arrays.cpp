/*
 * Answers questions about array operands by one of three paths. Count, IsEmpty and IsNotEmpty
 * reduce their operand list through CountOperands. Contains, IndexOf and Index dereference Array,
 * narrow it to a span with SearchedElements, then search or index that span. AveragePosition and
 * GetPositions pass a callback to VisitObjectPositions and gather what it reports. Only
 * GetPositions uses the node id, because its result lives in a scratch array held by the State
 * between evaluations.
 */
#include "ai/expressions/Arrays.h"

#include <array>
#include <utility>

namespace kestrel::ai {
namespace {

// The meaningful elements of the dereferenced array operand; none for any other value.
std::span<const Value> SearchedElements(const Value& array) {
    return array.Type == ValueType::Array ? array.Elements() : std::span<const Value>{};
}

// The position of the first element that IsEqual to needle (elements are taken as stored); -1.
std::int32_t Find(std::span<const Value> elements, const Value& needle) {
    // An empty span skips the loop, so a non-array operand ends as -1 just like a missing element.
    // For elements 3, 5, 5 and needle 5 the result is 1.
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].IsEqual(needle)) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

} // namespace

const ClassDescriptor& Count::StaticClass() noexcept {
    return OperandsClass<Count>("Count", "Array", 1, "Values");
}

ai::Value Count::Evaluate(std::int32_t /*id*/, State& state) const {
    return ai::Value(static_cast<float>(CountOperands(state, Values)));
}

const ClassDescriptor& IsEmpty::StaticClass() noexcept {
    return OperandsClass<IsEmpty>("IsEmpty", "Array", 1, "Values");
}

ai::Value IsEmpty::Evaluate(std::int32_t /*id*/, State& state) const {
    // Shares CountOperands with Count and IsNotEmpty, so a list holding only Unknown values is
    // empty too.
    return ai::Value(CountOperands(state, Values) == 0);
}

const ClassDescriptor& IsNotEmpty::StaticClass() noexcept {
    return OperandsClass<IsNotEmpty>("IsNotEmpty", "Array", 1, "Values");
}

ai::Value IsNotEmpty::Evaluate(std::int32_t /*id*/, State& state) const {
    return ai::Value(CountOperands(state, Values) > 0);
}

const ClassDescriptor& Contains::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 2> kFields{
        ValueField("Value", &Contains::Value),
        ValueField("Array", &Contains::Array),
    };
    static constexpr ClassDescriptor kClass = ExpressionClass<Contains>("Contains", kFields, "Array");
    return kClass;
}

ai::Value Contains::Evaluate(std::int32_t /*id*/, State& state) const {
    // Position 0 is a hit, hence >= 0; only the -1 of Find means absent.
    return ai::Value(Find(SearchedElements(state.Dereference(Array)), state.Dereference(Value)) >= 0);
}

std::string Contains::GetText(const ValueNamer& brain) const {
    return CallText("Contains", Value, brain);
}

const ClassDescriptor& IndexOf::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 2> kFields{
        ValueField("Value", &IndexOf::Value),
        ValueField("Array", &IndexOf::Array),
    };
    static constexpr ClassDescriptor kClass = ExpressionClass<IndexOf>("IndexOf", kFields, "Array");
    return kClass;
}

ai::Value IndexOf::Evaluate(std::int32_t /*id*/, State& state) const {
    // Absence reaches the caller as the Float -1, which Index in turn treats as out of range.
    return ai::Value(static_cast<float>(Find(SearchedElements(state.Dereference(Array)), state.Dereference(Value))));
}

std::string IndexOf::GetText(const ValueNamer& brain) const {
    return CallText("IndexOf", Value, brain);
}

const ClassDescriptor& Index::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 2> kFields{
        ValueField("Value", &Index::Value),
        ValueField("Array", &Index::Array),
    };
    static constexpr ClassDescriptor kClass = ExpressionClass<Index>("Index", kFields, "Array");
    return kClass;
}

ai::Value Index::Evaluate(std::int32_t /*id*/, State& state) const {
    // Held in a local because the span below views its elements and the fallback needs its
    // SubType.
    const ai::Value array = state.Dereference(Array);
    const std::span<const ai::Value> elements = SearchedElements(array);
    // Compared in double: a NaN fails both tests, and no float is too large for them.
    const double index = static_cast<double>(FloatOf(state, Value) + kSmallestFloat);
    // The range is tested before the cast, since converting a negative, NaN or too large number to
    // size_t is undefined. With 3 elements an index of 2.9 reads element 2, while 3.0 and -0.5
    // both fall through.
    if (index >= 0.0 && index < static_cast<double>(elements.size())) {
        // The chosen element is dereferenced here, unlike in Find, which compares elements as
        // stored.
        return state.Dereference(elements[static_cast<std::size_t>(index)]);
    }
    // A non-array operand also lands here, because its span is empty; the result then takes
    // whatever SubType that value carries.
    ai::Value zero;
    zero.Type = array.SubType;
    return zero;
}

std::string Index::GetText(const ValueNamer& brain) const {
    return CallText("Index", Value, brain);
}

const ClassDescriptor& AveragePosition::StaticClass() noexcept {
    return OperandsClass<AveragePosition>("AveragePosition", "Array", 1, "Objects");
}

ai::Value AveragePosition::Evaluate(std::int32_t /*id*/, State& state) const {
    glm::vec3 sum(0.0f);
    // Kept as a float so that dividing by zero objects gives NaN components. Positions (0, 0, 0)
    // and (2, 0, 4) give (1, 0, 2).
    float count = 0.0f;
    VisitObjectPositions(state, Values, [&](glm::vec3 position) {
        sum += position;
        count += 1.0f;
    });
    return {sum / count, ValueType::Vector3};
}

const ClassDescriptor& GetPositions::StaticClass() noexcept {
    return OperandsClass<GetPositions>("GetPositions", "Position", 1, "Objects");
}

ai::Value GetPositions::Evaluate(std::int32_t id, State& state) const {
    // Added to a copy of the handle: the walk may evaluate other nodes, whose scratch arrays are
    // kept in the same map.
    ArrayRef positions = state.GetArray(id, 2);
    // Restarts at 0 on each evaluation, so new positions overwrite those left from the previous
    // one.
    std::int32_t count = 0;
    VisitObjectPositions(state, Values, [&](glm::vec3 position) {
        ai::Value::Add(positions, count, ai::Value(position, ValueType::Vector3));
    });
    // The count goes along with the array because the array may be longer than what was written
    // this time; with no objects the result is an array of count 0.
    return KeepScratchArray(state, id, std::move(positions), count, ValueType::Vector3);
}

} // namespace kestrel::ai
