#pragma once
// A test character of the character kit: on the character layer at position, facing +z, with a
// 0.3 m × 1.8 m capsule, 100 health and a motor.

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/KitLayers.h"
#include "platform/physics/CapsuleCollider.h"

#include <string>

namespace kestrel::testing {

// Components added before the motor (a listener, say) come from addFirst.
template <class AddFirst>
platform::SceneObject& MakeCharacter(platform::Engine& engine, const std::string& name, glm::vec3 position,
                                     AddFirst&& addFirst) {
    platform::SceneObject& character = engine.CreateObject(name);
    character.SetLayer(platform::KitLayers::kCharacterLayer);
    character.GetTransform().SetPosition(position);
    auto& capsule = character.AddComponent<platform::CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    capsule.center = {0, 0.9f, 0};
    character.AddComponent<platform::CharacterHealth>();
    addFirst(character);
    character.AddComponent<platform::CharacterMotor>();
    return character;
}

inline platform::SceneObject& MakeCharacter(platform::Engine& engine, const std::string& name, glm::vec3 position) {
    return MakeCharacter(engine, name, position, [](platform::SceneObject&) {});
}

} // namespace kestrel::testing
