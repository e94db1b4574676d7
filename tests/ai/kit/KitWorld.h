#pragma once
// KitWorld: a small world for the kit's AI-facing side — an engine with physics, navigation and
// the ActorKit installed, and helpers that place characters (a capsule on the characters' layer
// with a BaseActor or kit::Actor), walls (solid boxes on the geometry layer) and covers (trigger
// boxes on the cover layer with a kit::Cover).

#include "ai/kit/ActorKit.h"
#include "ai/kit/BaseActor.h"
#include "ai/kit/KitCover.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/CharacterInventory.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/Gun.h"
#include "platform/kit/KitLayers.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "support/TestEngine.h"

#include <memory>
#include <string>

namespace kestrel::testing {

class KitWorld {
public:
    static constexpr float kCharacterHeight = 1.8f;

    KitWorld() : engine(QuietSettings()) {
        engine.AddSystem(std::make_unique<platform::PhysicsSystem>(engine));
        engine.AddSystem(std::make_unique<platform::NavigationSystem>(engine));
        kit = &ai::kit::InstallActorKit(engine);
    }

    // A character standing at position (its feet), facing +z unless turned by yaw degrees; with
    // withMotor it carries a CharacterMotor (before its actor, which connects to it when it wakes).
    template <class T = ai::BaseActor>
    T& AddCharacter(glm::vec3 position, int side = 0, float yaw = 0.0f, bool withMotor = false) {
        platform::SceneObject& object = Hidden("Character");
        object.SetLayer(platform::KitLayers::kCharacterLayer);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
        auto& capsule = object.AddComponent<platform::CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = kCharacterHeight;
        capsule.center = {0.0f, kCharacterHeight * 0.5f, 0.0f};
        if (withMotor) {
            object.AddComponent<platform::CharacterMotor>();
        }
        T& actor = object.AddComponent<T>();
        actor.SetSide(side);
        object.SetShown(true);
        return actor;
    }

    // Gives character a gun (on a child item, with no spread) as its first inventory entry, armed
    // from its first frame. Call before that frame.
    platform::Gun& GiveGun(ai::BaseActor& character) {
        platform::SceneObject& owner = character.GetSceneObject();
        platform::SceneObject& item = engine.CreateObject(owner.GetName() + " gun", &owner.GetTransform());
        auto& gun = item.AddComponent<platform::Gun>();
        gun.spread = 0.0f;
        auto* inventory = owner.FindComponent<platform::CharacterInventory>();
        if (inventory == nullptr) {
            inventory = &owner.AddComponent<platform::CharacterInventory>();
        }
        platform::WeaponDescription entry;
        entry.RightItem = &item;
        entry.Gun = &gun;
        inventory->Weapons.push_back(entry);
        if (auto* motor = owner.FindComponent<platform::CharacterMotor>()) {
            motor->startWeapon = 0;
            motor->startArmed = true;
            motor->equipDuration = 0.0f;
        }
        return gun;
    }

    // A solid box of size centred at center, on the geometry layer.
    platform::SceneObject& AddWall(glm::vec3 center, glm::vec3 size) {
        platform::SceneObject& object = Hidden("Wall");
        object.GetTransform().SetPosition(center);
        object.AddComponent<platform::BoxCollider>().size = size;
        object.SetShown(true);
        return object;
    }

    // A cover box with its base centre at base, facing yaw degrees (0: +z), width along its right,
    // depth along its forward.
    ai::kit::Cover& AddCover(glm::vec3 base, float width, float height, float depth, float yaw = 0.0f) {
        platform::SceneObject& object = Hidden("Cover");
        object.SetLayer(platform::KitLayers::kCoverLayer);
        object.GetTransform().SetPosition(base);
        object.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
        auto& box = object.AddComponent<platform::BoxCollider>();
        box.size = {width, height, depth};
        box.center = {0.0f, height * 0.5f, 0.0f};
        box.isTrigger = true;
        ai::kit::Cover& cover = object.AddComponent<ai::kit::Cover>();
        object.SetShown(true);
        return cover;
    }

    platform::Engine engine;
    ai::kit::ActorKit* kit = nullptr;

private:
    // A new object that wakes (with the fields its maker sets) only when shown: the physics takes
    // a collider's shape when it wakes.
    platform::SceneObject& Hidden(const char* kind) {
        platform::SceneObject& object = engine.CreateObject(kind + std::to_string(++m_count));
        object.SetShown(false);
        return object;
    }

    int m_count = 0;
};

} // namespace kestrel::testing
