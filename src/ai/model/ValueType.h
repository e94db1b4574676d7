#pragma once
// The tags and small enumerations of AI values. Numbers are stored in brain assets: never renumber.

#include <cstdint>

namespace kestrel::ai {

// The tag of a Value: which payload field is meaningful.
enum class ValueType : std::int32_t {
    Unknown = 0, // nothing; also the tag of built-in references
    Float = 1,
    Vector2 = 2,
    Vector3 = 3,
    Boolean = 4,
    SceneObject = 5,
    Text = 6,
    Array = 7, // elements in Array, count in Vector.x, element type in SubType
    RelativeDirection = 8,
    Speed = 9,
    Facing = 10,
    Team = 11,
    Weapon = 12,
    AudioClip = 13,
};

// Facts the AI state computes for its own character. A value refers to built-in b with ID -b.
enum class BuiltinValue : std::int32_t {
    Self = 1,
    SelfPosition = 2,
    AliveTime = 3,
    ViewDistance = 4,
    FieldOfView = 5,
    Target = 6,
    TargetPosition = 7,
    AimTarget = 8,
    IsTargetVisible = 9,
    HasTarget = 10,
    HasNoTarget = 11,
    TargetInvisibleTime = 12,
    TargetVisibleTime = 13,
    HealthFraction = 14,
    IsArmed = 15,
    EquipppedWeaponType = 16,
    TotalBulletsLeft = 17,
    LoadedBulletsLeft = 18,
    IsAlive = 19,
    HasMelee = 20,
    IsInCover = 21,
};

// The value types arithmetic expressions accept; numbers match ValueType.
enum class ArithmeticValueType : std::int32_t {
    Float = 1,
    Vector2 = 2,
    Vector3 = 3,
};

// How a brain variable is offered. Parameter variables are the payload slots of node triggers.
enum class VariableClass : std::int32_t {
    Listed = 0,
    Visible = 1,
    Parameter = 2,
};

} // namespace kestrel::ai
