#pragma once
// Class metadata the cover, movement and search actions share: the accepted value types of their
// inputs as the editor offers them, and the extension classes they admit (static hints; nothing at
// run time reads them).

#include "ai/model/ClassDescriptor.h"
#include "ai/model/FieldHints.h"

#include <array>

namespace kestrel::ai::fieldtypes {

inline constexpr std::array<ValueTypeAttribute, 1> kFloat{{{ValueType::Float}}};
inline constexpr std::array<ValueTypeAttribute, 1> kBoolean{{{ValueType::Boolean}}};
inline constexpr std::array<ValueTypeAttribute, 1> kSpeed{{{ValueType::Speed}}};
inline constexpr std::array<ValueTypeAttribute, 1> kSceneObject{{{ValueType::SceneObject}}};
inline constexpr std::array<ValueTypeAttribute, 2> kPosition{{{ValueType::Vector3}, {ValueType::SceneObject}}};
inline constexpr std::array<ValueTypeAttribute, 2> kDirection{{{ValueType::Vector3}, {ValueType::RelativeDirection}}};
inline constexpr std::array<ValueTypeAttribute, 4> kFacing{
    {{ValueType::SceneObject}, {ValueType::Vector3}, {ValueType::RelativeDirection}, {ValueType::Facing}}};

// Aim, fire and crouch extensions: what every action that moves the character admits.
inline constexpr std::array<AllowAttribute, 3> kAimFireCrouch{AllowAimAttribute{}, AllowFireAttribute{},
                                                              AllowCrouchAttribute{}};

} // namespace kestrel::ai::fieldtypes
