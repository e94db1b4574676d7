#pragma once
// The generated city test level as the benchmarks build it: a quiet engine, its boxes as scene objects with box
// colliders on the geometry layer, random open points where a character stands clear of them, and
// a character's capsule on the characters' layer.

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/KitLayers.h"
#include "platform/level/CityTestLevel.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsSystem.h"

#include <array>
#include <random>

namespace kestrel::bench {

// A seeded engine with a fixed date that keeps its log to itself.
inline platform::EngineSettings QuietSettings() {
    platform::EngineSettings settings;
    settings.Seed = 1;
    settings.StartDate = platform::DateTime{2026, 12, 23, 12, 0, 0};
    settings.EchoLogToStderr = false;
    return settings;
}

// The physics takes a collider's shape when its object wakes: each object is shown once it is set.
inline void AddCityBoxes(platform::Engine& engine, const platform::CityTestLevel& level) {
    for (const platform::StaticBox& box : level.Boxes) {
        platform::SceneObject& object = engine.CreateObject("Box");
        object.SetShown(false);
        object.GetTransform().SetPosition(box.Center);
        object.GetTransform().SetEulerAngles({0.0f, box.YawDegrees, 0.0f});
        object.AddComponent<platform::BoxCollider>().size = box.HalfExtents * 2.0f;
        object.SetShown(true);
    }
}

// A random point within half of the centre (on both axes) where a character stands clear of the
// geometry.
inline glm::vec3 OpenPoint(platform::PhysicsSystem& physics, std::mt19937& random, float half) {
    std::uniform_real_distribution<float> coordinate(-half, half);
    std::array<platform::Collider*, 4> blocking{};
    for (;;) {
        const glm::vec3 feet(coordinate(random), 0.0f, coordinate(random));
        if (physics.OverlapSphere(feet + glm::vec3(0.0f, 0.9f, 0.0f), 0.5f, platform::KitLayers::kGeometry, false,
                                  blocking) == 0) {
            return feet;
        }
    }
}

// A hidden character object standing at feet, turned yaw degrees, with its capsule; the caller adds
// the rest and shows it.
inline platform::SceneObject& AddCharacterObject(platform::Engine& engine, glm::vec3 feet, float yaw) {
    platform::SceneObject& object = engine.CreateObject("Character");
    object.SetShown(false);
    object.SetLayer(platform::KitLayers::kCharacterLayer);
    object.GetTransform().SetPosition(feet);
    object.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
    auto& capsule = object.AddComponent<platform::CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    capsule.center = {0.0f, 0.9f, 0.0f};
    return object;
}

} // namespace kestrel::bench
