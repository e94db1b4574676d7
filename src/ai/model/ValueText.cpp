// Display text of values. Kept apart from Value.cpp: only editors and logs need it.

#include "ai/model/Value.h"
#include "ai/model/ValueNamer.h"

#include <array>
#include <fmt/format.h>
#include <string_view>

namespace kestrel::ai {

namespace {

constexpr std::array<std::string_view, 8> kDirectionNames{"Forward",  "ForwardRight", "Right", "BackwardRight",
                                                          "Backward", "BackwardLeft", "Left",  "ForwardLeft"};
constexpr std::array<std::string_view, 3> kSpeedNames{"Walk", "Run", "Sprint"};
constexpr std::array<std::string_view, 5> kFacingNames{"None", "Front", "Back", "Left", "Right"};
constexpr std::array<std::string_view, 3> kTeamNames{"All", "Friendly", "Enemy"};

// fmt's shortest round-trip form, always with a point: independent of the process locale.
std::string FloatText(float f) {
    return fmt::format("{}", f);
}

template <std::size_t N> std::string MemberName(const std::array<std::string_view, N>& names, std::int32_t number) {
    if (number >= 0 && static_cast<std::size_t>(number) < N) {
        return std::string(names[static_cast<std::size_t>(number)]);
    }
    return fmt::format("{}", number);
}

} // namespace

std::string Value::GetText(const ValueNamer& brain) const {
    if (ID != 0) {
        return brain.GetText(ID);
    }
    switch (Type) {
    case ValueType::Float:
        return FloatText(Vector.x);
    case ValueType::Vector2:
        return fmt::format("[{}, {}]", Vector.x, Vector.y);
    case ValueType::Vector3:
        return fmt::format("[{}, {}, {}]", Vector.x, Vector.y, Vector.z);
    case ValueType::Boolean:
        return Bool() ? "True" : "False";
    case ValueType::SceneObject:
        return "Object";
    case ValueType::Text:
        return std::string(TextView());
    case ValueType::RelativeDirection:
        return MemberName(kDirectionNames, Int());
    case ValueType::Speed:
        return MemberName(kSpeedNames, Int());
    case ValueType::Facing:
        return MemberName(kFacingNames, Int());
    case ValueType::Team:
        return MemberName(kTeamNames, Int());
    case ValueType::AudioClip:
        return "AudioClip";
    default:
        // Unknown, Array and Weapon (a weapon value does not print the weapon's name).
        return "Unknown";
    }
}

} // namespace kestrel::ai
