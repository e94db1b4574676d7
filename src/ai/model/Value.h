#pragma once
// Value: the AI's small tagged record. Every action parameter, expression operand and result,
// variable content, event payload and built-in fact is one. A value is either a constant (ID 0,
// carrying its own data) or a reference resolved at run time by the AI state: ID > 0 names a brain
// variable or expression node, ID < 0 names built-in value -ID.
//
// Values are plain data, copied freely, stored in shared brains and per-character state. Copying
// never allocates (the AI runs many characters per frame):
//  - Object is a platform::Ref (a reference-counted handle that reads as none once destroyed).
//  - Text is a shared, immutable string (TextRef); constructing a text value allocates once, copies
//    share it.
//  - Array is a shared, growable element vector (ArrayRef). Copies of a value share the same vector:
//    that shared vector is the "same array instance" IsEqual compares, and Add writes into it in
//    place. Only the first Count() elements are meaningful.
//
// Accessors come in reader/writer pairs: Float() / SetFloat(f), Vector3() / SetVector3(v), ...
// Readers interpret Vector.x whatever the Type (a Text value reads Float() 0); writers change only
// the payload field, never Type.
//
// Note for the brain: GetText takes a ValueNamer, which Brain implements; pass the Brain itself.

#include "ai/model/KitEnums.h"
#include "ai/model/Rect.h"
#include "ai/model/ValueType.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::ai {

class Value;
class ValueNamer;

using TextRef = std::shared_ptr<const std::string>;
using ArrayRef = std::shared_ptr<std::vector<Value>>;
using ObjectRef = platform::Ref<platform::Object>;

class Value {
public:
    // Stored fields (the brain files store them as Type, ID, Vector, Object, Text, Array, SubType,
    // LocalEditorRect). SubType sits with the other four-byte fields, so the record has no padding.
    ValueType Type = ValueType::Unknown;
    std::int32_t ID = 0;
    glm::vec3 Vector{0.0f};
    ValueType SubType = ValueType::Unknown;
    ObjectRef Object;
    TextRef Text;
    ArrayRef Array;
    Rect LocalEditorRect;

    // The all-zero value: Unknown, constant, no payload.
    Value() = default;
    // Inline at every use: expressions make and drop values for every node on every evaluation,
    // and most hold no payload handle, so dropping one is three tests.
    [[gnu::always_inline]] inline ~Value() = default;
    Value(const Value&) = default;
    Value(Value&&) noexcept = default;
    Value& operator=(const Value&) = default;
    Value& operator=(Value&&) noexcept = default;
    // Inline: expressions make one of these per node on every evaluation.
    Value(glm::vec3 vector, ValueType type) : Type(type), Vector(vector) {}
    explicit Value(float f) : Type(ValueType::Float), Vector(f, 0.0f, 0.0f) {}
    // Convenience for literals; stored as a float.
    explicit Value(double d) : Value(static_cast<float>(d)) {}
    explicit Value(glm::vec2 vector);
    explicit Value(bool b) : Type(ValueType::Boolean), Vector(b ? 1.0f : 0.0f, 0.0f, 0.0f) {}
    explicit Value(ai::Direction direction);
    explicit Value(CharacterSpeed speed);
    explicit Value(CharacterFacing facing);
    explicit Value(ActorTeam team);
    explicit Value(WeaponType weapon);
    // A SceneObject value when the object is a scene object, an AudioClip value when it is a clip;
    // any other object (or none) gives a SceneObject value holding it.
    explicit Value(ObjectRef object);
    // The same from a raw object, so that a pointer never silently becomes a Boolean value.
    explicit Value(platform::Object* object) : Value(ObjectRef(object)) {}
    explicit Value(std::string text);
    explicit Value(TextRef text);
    explicit Value(const char* text) : Value(std::string(text)) {}
    Value(ArrayRef array, std::int32_t count, ValueType subType);

    // A reference to variable id of the given type.
    [[nodiscard]] static ai::Value Variable(ValueType type, std::int32_t id);
    // A reference to built-in b (ID -b, Type Unknown).
    [[nodiscard]] static ai::Value Builtin(BuiltinValue builtin);

    [[nodiscard]] bool IsConstant() const noexcept { return ID == 0; }

    // Typed readers and writers.
    [[nodiscard]] float Float() const noexcept { return Vector.x; }
    void SetFloat(float f) noexcept { Vector.x = f; }
    [[nodiscard]] glm::vec2 Vector2() const noexcept { return {Vector.x, Vector.y}; }
    void SetVector2(glm::vec2 v) noexcept;
    [[nodiscard]] glm::vec3 Vector3() const noexcept { return Vector; }
    void SetVector3(glm::vec3 v) noexcept { Vector = v; }
    // True when x truncated toward zero is not 0 or x is infinite (0.5 and NaN read false).
    [[nodiscard]] bool Bool() const noexcept;
    void SetBool(bool b) noexcept { Vector.x = b ? 1.0f : 0.0f; }
    // x truncated toward zero; NaN reads 0, values beyond the 32-bit range saturate.
    [[nodiscard]] std::int32_t Int() const noexcept;
    void SetInt(std::int32_t i) noexcept { Vector.x = static_cast<float>(i); }
    [[nodiscard]] std::int32_t Count() const noexcept { return Int(); }
    void SetCount(std::int32_t count) noexcept { SetInt(count); }
    [[nodiscard]] ai::Direction Direction() const noexcept { return static_cast<ai::Direction>(Int()); }
    void SetDirection(ai::Direction d) noexcept { SetInt(static_cast<std::int32_t>(d)); }
    [[nodiscard]] CharacterSpeed Speed() const noexcept { return static_cast<CharacterSpeed>(Int()); }
    void SetSpeed(CharacterSpeed s) noexcept { SetInt(static_cast<std::int32_t>(s)); }
    [[nodiscard]] CharacterFacing Facing() const noexcept { return static_cast<CharacterFacing>(Int()); }
    void SetFacing(CharacterFacing f) noexcept { SetInt(static_cast<std::int32_t>(f)); }
    [[nodiscard]] ActorTeam Team() const noexcept { return static_cast<ActorTeam>(Int()); }
    void SetTeam(ActorTeam t) noexcept { SetInt(static_cast<std::int32_t>(t)); }
    [[nodiscard]] WeaponType Weapon() const noexcept { return static_cast<WeaponType>(Int()); }
    void SetWeapon(WeaponType w) noexcept { SetInt(static_cast<std::int32_t>(w)); }
    // Object when it is a live scene object, else none.
    [[nodiscard]] ObjectRef SceneObject() const;
    void SetSceneObject(ObjectRef object) noexcept { Object = std::move(object); }
    // Object when it is a live audio clip, else none.
    [[nodiscard]] ObjectRef AudioClip() const;
    void SetAudioClip(ObjectRef clip) noexcept { Object = std::move(clip); }
    // The text payload; empty when absent.
    [[nodiscard]] std::string_view TextView() const noexcept;
    void SetText(std::string text);
    // The meaningful elements of an array value: the first Count(), clipped to the vector's length.
    [[nodiscard]] std::span<const ai::Value> Elements() const noexcept;

    // Strict equality used by the comparison expressions: references compare by ID, floats exactly.
    [[nodiscard]] bool IsEqual(const ai::Value& other) const;
    // Tolerant equality used when searching lists of values: ID ignored, floats within 0.001,
    // Unknown never equal.
    [[nodiscard]] bool Equals(const ai::Value& other) const;
    // The float tolerance test: a within 0.001 of b (inclusive).
    [[nodiscard]] static bool eq(float a, float b) noexcept;

    // Appends value to the growable array held as (array, count); both are updated in place. Writes
    // in place while count is below the vector's length, otherwise grows the vector by exactly one.
    static void Add(ArrayRef& array, std::int32_t& count, const ai::Value& value);

    // The display text; the brain names references. Floats use the shortest form that reads back
    // the same, with a point separator whatever the process locale.
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const;
};

} // namespace kestrel::ai
