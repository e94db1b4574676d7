#pragma once
// Enumerations of the character kit that AI values carry (in Vector.x). They belong to the actor
// interface; they live here so values can be named without the kit.

#include <cstdint>

namespace kestrel::ai {

// Which team, relative to the asking character.
enum class ActorTeam : std::int32_t { All = 0, Friendly = 1, Enemy = 2 };

// A direction relative to where the character looks.
enum class Direction : std::int32_t {
    Forward = 0,
    ForwardRight = 1,
    Right = 2,
    BackwardRight = 3,
    Backward = 4,
    BackwardLeft = 5,
    Left = 6,
    ForwardLeft = 7,
};

// Movement speed; magnitudes 0.5, 1 and 2.
enum class CharacterSpeed : std::int32_t { Walk = 0, Run = 1, Sprint = 2 };

// Where a moving character looks.
enum class CharacterFacing : std::int32_t { None = 0, Front = 1, Back = 2, Left = 3, Right = 4 };

enum class WeaponType : std::int32_t { Pistol = 0, Rifle = 1, Shotgun = 2, Sniper = 3, Fist = 4, Machete = 5 };

} // namespace kestrel::ai
