#pragma once
// What the expression classes share: the class descriptor maker, the operand-array base, the
// editor texts, the own character's readings and the walks over operand arrays that several
// families make (counting, averaging, positions of objects).
//
// Every walk over an array value reads its meaningful elements only (Value::Elements: the first
// Count, clipped to the element vector): the scratch arrays of the finding expressions keep, past
// their Count, whatever an earlier evaluation left there.

#include "ai/model/AttachmentField.h"
#include "ai/model/BaseExpression.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"
#include "ai/model/ValueNamer.h"
#include "ai/runtime/State.h"

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace kestrel::ai {

// The smallest positive float (bit pattern 1). Draws and indices add it before their tests, so
// that a bound that is exactly representable is reached.
inline constexpr float kSmallestFloat = std::numeric_limits<float>::denorm_min();

// The descriptor of expression class T; an empty folder lists the class in no folder.
template <class T>
[[nodiscard]] constexpr ClassDescriptor ExpressionClass(std::string_view name, std::span<const FieldDescriptor> fields,
                                                        std::string_view folder) {
    ClassDescriptor descriptor{
        .Name = name, .Kind = AttachmentKind::Expression, .Create = &CreateAttachment<T>, .Fields = fields};
    if (!folder.empty()) {
        descriptor.Folder = FolderAttribute{folder};
    }
    return descriptor;
}

// The editor hint of an operand array that asks for at least count elements.
[[nodiscard]] constexpr FieldHints AtLeast(std::int32_t count) {
    return FieldHints{.MinimumCount = MinimumCountAttribute{count}};
}

// An expression whose operands are one value array (named Values, or Objects for the walks over
// scene objects; the class's descriptor names it).
class ValuesExpression : public BaseExpression {
public:
    ValueVector Values;

protected:
    using BaseExpression::BaseExpression;
};

// The descriptor of a class whose one field is its operand array arrayName, of at least atLeast
// elements in the editor. One per class T: the first call's arguments make it.
template <class T>
[[nodiscard]] const ClassDescriptor& OperandsClass(std::string_view name, std::string_view folder, std::int32_t atLeast,
                                                   std::string_view arrayName = "Values") {
    static const std::array<FieldDescriptor, 1> kFields{ValueArrayField(arrayName, &T::Values, AtLeast(atLeast))};
    static const ClassDescriptor kClass = ExpressionClass<T>(name, kFields, folder);
    return kClass;
}

// The three texts of an operator expression: no operands, between two, more than two.
struct OperatorTexts {
    std::string_view Empty;
    std::string_view Separator;
    std::string_view Ellipsis;
};

// The editor text of an operator expression over values: the empty text without operands, the
// operand's text for one, first + separator + second for two, the ellipsis text for more.
[[nodiscard]] std::string OperatorText(std::span<const Value> values, const ValueNamer& brain,
                                       const OperatorTexts& texts);
// name + "(" + the text of value + ")".
[[nodiscard]] std::string CallText(std::string_view name, const Value& value, const ValueNamer& brain);

// What operand resolves to, without a copy where the state can hand it out (State::Resolve).
// Operand loops run for every node of a tree on every evaluation, and a value is a large record.
[[nodiscard]] inline const Value& Resolve(State& state, const Value& operand, Value& scratch) {
    return state.Resolve(operand, scratch);
}
// The number operand resolves to, read in place.
[[nodiscard]] inline float FloatOf(State& state, const Value& operand) {
    Value scratch;
    return state.Resolve(operand, scratch).Float();
}
// The truth operand resolves to, read in place.
[[nodiscard]] inline bool BoolOf(State& state, const Value& operand) {
    Value scratch;
    return state.Resolve(operand, scratch).Bool();
}

// --- The own character.

// The position of the state's character; the origin without one.
[[nodiscard]] glm::vec3 OwnPosition(const State& state);
// The state's character as the team and query interfaces take it; none without one.
[[nodiscard]] const IBaseActor* OwnCharacter(const State& state);
// The position of a scene object; the origin for none.
[[nodiscard]] glm::vec3 PositionOfObject(const State& state, const ObjectRef& object);

// The head point of a registered character (its standing one with standing set), otherwise the
// object's position; the origin for none.
[[nodiscard]] glm::vec3 TopPositionOfObject(const State& state, const ObjectRef& object, bool standing);
// Keeps array as the scratch array of node id (a Value::Add may have grown it) and answers the
// array value of its first count elements.
[[nodiscard]] Value KeepScratchArray(State& state, std::int32_t id, ArrayRef array, std::int32_t count,
                                     ValueType elementType);

// --- Arithmetic.

// The result type of the arithmetic rule: Float, widened to Vector2 by a Vector2 operand and to
// Vector3 by a Vector3 operand (which also widens a Vector2); other types change nothing.
// Inline, as the two below: they run for every operand of every arithmetic node.
[[nodiscard]] inline ValueType WidenArithmetic(ValueType result, ValueType operand) noexcept {
    if (operand == ValueType::Vector3) {
        return ValueType::Vector3;
    }
    if (operand == ValueType::Vector2 && result == ValueType::Float) {
        return ValueType::Vector2;
    }
    return result;
}
// The same over the types the brain gives each operand (Float without operands).
[[nodiscard]] ValueType ArithmeticReturnType(std::span<const Value> values, const ValueNamer& brain);
// How an arithmetic operand of type holding vector acts on the (x, y, z) accumulator: a Vector3
// with all three, a Vector2 with x and y and neutral for z, a Float f as (f, f, f). False for any
// other type.
[[nodiscard]] inline bool ArithmeticOperand(ValueType type, glm::vec3 vector, float neutral,
                                            glm::vec3& operand) noexcept {
    switch (type) {
    case ValueType::Vector3:
        operand = vector;
        return true;
    case ValueType::Vector2:
        operand = glm::vec3(vector.x, vector.y, neutral);
        return true;
    case ValueType::Float:
        operand = glm::vec3(vector.x);
        return true;
    default:
        return false;
    }
}
[[nodiscard]] inline bool ArithmeticOperand(const Value& value, float neutral, glm::vec3& operand) noexcept {
    return ArithmeticOperand(value.Type, value.Vector, neutral, operand);
}
// The type of an arithmetic result whose operands widened to type: Vector2, Vector3, else Float.
[[nodiscard]] inline ValueType ArithmeticResultType(ValueType type) noexcept {
    return type == ValueType::Vector2 || type == ValueType::Vector3 ? type : ValueType::Float;
}
// The stored vector of that result: the accumulator's x for a Float, x and y for a Vector2.
[[nodiscard]] inline glm::vec3 ArithmeticResultVector(glm::vec3 accumulator, ValueType type) noexcept {
    switch (type) {
    case ValueType::Vector3:
        return accumulator;
    case ValueType::Vector2:
        return {accumulator.x, accumulator.y, 0.0f};
    default:
        return {accumulator.x, 0.0f, 0.0f};
    }
}
// Float(x), Vector2(x, y) or Vector3 of the accumulator, as type says.
[[nodiscard]] inline Value ArithmeticResult(glm::vec3 accumulator, ValueType type) {
    return {ArithmeticResultVector(accumulator, type), ArithmeticResultType(type)};
}

// --- Walks over operand arrays.

// The count rule: each dereferenced operand of type Unknown counts 0, an array value counts its
// meaningful elements by the same rule (each dereferenced), anything else 1.
[[nodiscard]] std::int32_t CountOperands(State& state, std::span<const Value> values);

// Calls visit(position) for each scene object the operands hold: a dereferenced SceneObject
// value holding an object; an array of element type Unknown, walked by the same rule; an array of
// element type SceneObject, whose elements are taken as they are stored. Others are skipped.
template <class Visit> void VisitObjectPositions(State& state, std::span<const Value> values, Visit&& visit);

namespace detail {
// Nesting of arrays in arrays that the walks follow; deeper ones are skipped (an array may hold
// itself).
inline constexpr int kMaxArrayNesting = 16;

template <class Visit>
void VisitObjectPositionsAt(State& state, std::span<const Value> values, Visit& visit, int depth) {
    for (const Value& element : values) {
        const Value v = state.Dereference(element);
        if (v.Type == ValueType::SceneObject) {
            if (const ObjectRef object = v.SceneObject()) {
                visit(PositionOfObject(state, object));
            }
        } else if (v.Type == ValueType::Array && v.SubType == ValueType::Unknown && depth < kMaxArrayNesting) {
            VisitObjectPositionsAt(state, v.Elements(), visit, depth + 1);
        } else if (v.Type == ValueType::Array && v.SubType == ValueType::SceneObject) {
            for (const Value& held : v.Elements()) {
                if (const ObjectRef object = held.SceneObject()) {
                    visit(PositionOfObject(state, object));
                }
            }
        }
    }
}
} // namespace detail

template <class Visit> void VisitObjectPositions(State& state, std::span<const Value> values, Visit&& visit) {
    detail::VisitObjectPositionsAt(state, values, visit, 0);
}

} // namespace kestrel::ai
