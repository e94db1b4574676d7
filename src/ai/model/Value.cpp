/*
 * Builds, reads, compares and grows the tagged value record. Numbers, booleans, enumerators and
 * array counts all travel as floats in Vector, so the integer readers convert back with
 * saturation. The two equalities share the scalar and array walks and differ in how they treat
 * references, floats and Unknown. Text and arrays are held by shared handles, which makes it
 * matter whether an operation replaces the handle or writes through it.
 */
#include "ai/model/Value.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kestrel::ai {

namespace {

// Below this squared distance two vectors count as the same point.
constexpr float kSameVectorSq = 9.99999944e-11f;
constexpr float kTolerance = 0.001f;

float DistanceSq2(glm::vec3 a, glm::vec3 b) noexcept {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

float DistanceSq3(glm::vec3 a, glm::vec3 b) noexcept {
    const float dz = a.z - b.z;
    return DistanceSq2(a, b) + dz * dz;
}

// The number is kept as a float and read back by Int(); whole numbers up to 2^24 survive that
// round trip exactly.
Value Enumerated(ValueType type, std::int32_t number) {
    return {glm::vec3(static_cast<float>(number), 0.0f, 0.0f), type};
}

// Element i of an array value as compared: elements past the vector's end (a Count larger than the
// stored array) read as the all-zero value instead of being read out of bounds.
const Value& ElementOrZero(const Value& value, std::int32_t i) {
    // Static because a reference to it is returned and must outlive the call.
    static const Value kZero;
    return value.Array != nullptr && static_cast<std::size_t>(i) < value.Array->size() ? (*value.Array)[i] : kZero;
}

// Compares the payloads every kind shares between the strict and the tolerant equality.
bool SameScalarPayload(const Value& a, const Value& b) {
    // Object kinds go through the typed readers, so a handle that is dead or of another kind
    // compares as none. The types left to the default have their own cases in both callers.
    switch (a.Type) {
    case ValueType::Boolean:
        return a.Bool() == b.Bool();
    case ValueType::SceneObject:
        return a.SceneObject() == b.SceneObject();
    case ValueType::Text:
        return a.TextView() == b.TextView();
    case ValueType::RelativeDirection:
    case ValueType::Speed:
    case ValueType::Facing:
    case ValueType::Team:
    case ValueType::Weapon:
        return a.Int() == b.Int();
    case ValueType::AudioClip:
        return a.AudioClip() == b.AudioClip();
    default:
        return false;
    }
}

// The walk stops where both stored arrays end: past that every pair is two all-zero values, so one
// comparison of those stands for the rest (a Count of two billion must not walk them all).
template <class Compare> bool SameElements(const Value& a, const Value& b, Compare compare) {
    const std::int32_t count = a.Count();
    if (count != b.Count()) {
        return false;
    }
    // With Count 5 on both sides and 2 and 3 elements stored, pairs 0 to 2 are walked and pair 3
    // stands for the rest. That last pair is two Unknown zeros, which IsEqual accepts and Equals
    // rejects. Equal counts of zero or less match without comparing anything.
    const std::size_t stored =
        std::max(a.Array != nullptr ? a.Array->size() : 0, b.Array != nullptr ? b.Array->size() : 0);
    const std::int32_t walked =
        count <= 0 ? 0 : static_cast<std::int32_t>(std::min(static_cast<std::size_t>(count), stored));
    for (std::int32_t i = 0; i < walked; ++i) {
        if (!compare(ElementOrZero(a, i), ElementOrZero(b, i))) {
            return false;
        }
    }
    return walked >= count || compare(ElementOrZero(a, walked), ElementOrZero(b, walked));
}

} // namespace

Value::Value(glm::vec2 vector) : Type(ValueType::Vector2), Vector(vector.x, vector.y, 0.0f) {}

Value::Value(ai::Direction direction)
    : Value(Enumerated(ValueType::RelativeDirection, static_cast<std::int32_t>(direction))) {}

Value::Value(CharacterSpeed speed) : Value(Enumerated(ValueType::Speed, static_cast<std::int32_t>(speed))) {}

Value::Value(CharacterFacing facing) : Value(Enumerated(ValueType::Facing, static_cast<std::int32_t>(facing))) {}

Value::Value(ActorTeam team) : Value(Enumerated(ValueType::Team, static_cast<std::int32_t>(team))) {}

Value::Value(WeaponType weapon) : Value(Enumerated(ValueType::Weapon, static_cast<std::int32_t>(weapon))) {}

// Type is declared before Object in the class, so it is initialised first and the kind is read
// before the handle is moved away. Reordering those members would break this.
Value::Value(ObjectRef object)
    : Type(object && object->Kind() == platform::ObjectKind::AudioClip ? ValueType::AudioClip : ValueType::SceneObject),
      Object(std::move(object)) {}

Value::Value(std::string text) : Type(ValueType::Text), Text(std::make_shared<const std::string>(std::move(text))) {}

Value::Value(TextRef text) : Type(ValueType::Text), Text(std::move(text)) {}

// The vector is shared with the caller, not copied, and the count is stored as a float.
Value::Value(ArrayRef array, std::int32_t count, ValueType subType)
    : Type(ValueType::Array), Vector(static_cast<float>(count), 0.0f, 0.0f), SubType(subType), Array(std::move(array)) {
}

Value Value::Variable(ValueType type, std::int32_t id) {
    Value value;
    value.Type = type;
    value.ID = id;
    return value;
}

Value Value::Builtin(BuiltinValue builtin) {
    Value value;
    value.ID = -static_cast<std::int32_t>(builtin);
    return value;
}

// z keeps its old value.
void Value::SetVector2(glm::vec2 v) noexcept {
    Vector.x = v.x;
    Vector.y = v.y;
}

bool Value::Bool() const noexcept {
    // |x| >= 1 is exactly "truncates to non-zero or is infinite"; NaN compares false.
    return std::fabs(Vector.x) >= 1.0f;
}

std::int32_t Value::Int() const noexcept {
    const float x = Vector.x;
    if (std::isnan(x)) {
        return 0;
    }
    // 2^31 is exactly representable; every float below it truncates into range.
    constexpr float kLimit = 2147483648.0f;
    // Converting an out-of-range float to an integer is undefined behaviour, so both limits, like
    // NaN above, are handled before the cast.
    if (x >= kLimit) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (x <= -kLimit) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(x);
}

ObjectRef Value::SceneObject() const {
    platform::Object* target = Object.Get();
    return target != nullptr && target->Kind() == platform::ObjectKind::SceneObject ? Object : ObjectRef();
}

ObjectRef Value::AudioClip() const {
    platform::Object* target = Object.Get();
    return target != nullptr && target->Kind() == platform::ObjectKind::AudioClip ? Object : ObjectRef();
}

std::string_view Value::TextView() const noexcept {
    return Text != nullptr ? std::string_view(*Text) : std::string_view();
}

// Installs a new string instead of altering the old one, so copies made earlier keep their text.
void Value::SetText(std::string text) {
    Text = std::make_shared<const std::string>(std::move(text));
}

std::span<const Value> Value::Elements() const noexcept {
    if (Array == nullptr) {
        return {};
    }
    // Count 5 with 3 stored gives 3 elements, and a negative count gives none. The span points
    // into the shared vector, so it is valid only while that vector lives and is not reallocated.
    const std::int32_t count = Count();
    const std::size_t length = count <= 0 ? 0 : std::min(static_cast<std::size_t>(count), Array->size());
    return {Array->data(), length};
}

bool Value::IsEqual(const Value& other) const {
    // For a variable or expression reference the ID alone decides; type and payload are not looked
    // at.
    if (ID > 0) {
        return ID == other.ID;
    }
    if (Type != other.Type) {
        return false;
    }
    switch (Type) {
    case ValueType::Unknown:
        // Also the row of built-in references: their identifiers are not compared.
        return DistanceSq3(Vector, other.Vector) < kSameVectorSq && Object == other.Object && Array == other.Array;
    case ValueType::Float:
        // Exact comparison, so a NaN does not equal even itself.
        return Vector.x == other.Vector.x;
    case ValueType::Vector2:
        return DistanceSq2(Vector, other.Vector) < kSameVectorSq;
    case ValueType::Vector3:
        return DistanceSq3(Vector, other.Vector) < kSameVectorSq;
    case ValueType::Array:
        return SameElements(*this, other, [](const Value& a, const Value& b) { return a.IsEqual(b); });
    default:
        return SameScalarPayload(*this, other);
    }
}

bool Value::Equals(const Value& other) const {
    if (Type != other.Type) {
        return false;
    }
    switch (Type) {
    // Built-in references carry this tag too, so they never match here.
    case ValueType::Unknown:
        return false;
    case ValueType::Float:
        return eq(Vector.x, other.Vector.x);
    case ValueType::Vector2:
        return eq(Vector.x, other.Vector.x) && eq(Vector.y, other.Vector.y);
    case ValueType::Vector3:
        return eq(Vector.x, other.Vector.x) && eq(Vector.y, other.Vector.y) && eq(Vector.z, other.Vector.z);
    case ValueType::Array:
        return SameElements(*this, other, [](const Value& a, const Value& b) { return a.Equals(b); });
    default:
        return SameScalarPayload(*this, other);
    }
}

bool Value::eq(float a, float b) noexcept {
    // Two bounds instead of a difference let an infinity equal itself, while NaN fails both. For
    // large values the tolerance vanishes in rounding: near 100000 neighbouring floats are about
    // 0.008 apart, so only identical ones match.
    return a <= b + kTolerance && a >= b - kTolerance;
}

void Value::Add(ArrayRef& array, std::int32_t& count, const Value& value) {
    if (array == nullptr) {
        array = std::make_shared<std::vector<Value>>(1, value);
        count = 1;
        return;
    }
    // With 3 stored and count 1, slot 1 is overwritten and count becomes 2; everyone sharing the
    // vector sees that write. A negative count, or one at or past the length, takes the growing
    // path below.
    if (count >= 0 && static_cast<std::size_t>(count) < array->size()) {
        (*array)[count] = value;
        ++count;
        return;
    }
    // A new vector exactly one longer: others holding the old vector keep seeing it unchanged.
    auto grown = std::make_shared<std::vector<Value>>();
    grown->reserve(array->size() + 1);
    grown->assign(array->begin(), array->end());
    // value may be an element of the old vector; it stays valid because array still holds that
    // vector until the move.
    grown->push_back(value);
    array = std::move(grown);
    // Taken from the new length, not incremented: 3 stored with count 7 ends at 4.
    count = static_cast<std::int32_t>(array->size());
}

} // namespace kestrel::ai
