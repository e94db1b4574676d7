/*
 * Gives each kit test its own engine that moves only when told to: a test places objects, sets
 * fields on their components and then calls Frames. The motor starts in the first of those frames,
 * so start values such as the first weapon have to be set before it. Results are read from the
 * components themselves or from the ListenerRecorder that Character attaches. Walls block bodies
 * as soon as they exist, but paths know of them only after BuildNavigation, which a test calls
 * once its walls are in place.
 */
#pragma once
// A small world for the character kit's tests: an engine with physics, navigation and the kit
// installed, a 40 m ground, builders for walls, characters and guns, and a listener that records
// what the kit tells a character.

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterInventory.h"
#include "platform/kit/CharacterListener.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/Gun.h"
#include "platform/kit/KitComponents.h"
#include "platform/kit/KitLayers.h"
#include "platform/kit/KitSystem.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsSystem.h"
#include "support/KitCharacter.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kestrel::platform::testing {

// Records every notification of its object.
class ListenerRecorder final : public Component, public CharacterListener {
public:
    // The lists keep the order of arrival, so a test can check both how often something was
    // reported and which value came when.
    std::vector<float> standingHeights;
    std::vector<float> currentHeights;
    int deaths = 0;
    int resurrections = 0;
    int coversEntered = 0;
    int coversLeft = 0;
    std::vector<Hit> hits;
    std::vector<GeneratedAlert> alerts;

    // Alerts of all types share one list, so tests count the type they mean and are not upset by
    // others.
    [[nodiscard]] int AlertsOf(AlertType type) const {
        int count = 0;
        for (const GeneratedAlert& alert : alerts) {
            count += alert.Type == type ? 1 : 0;
        }
        return count;
    }

    void OnStandingHeight(float value) override { standingHeights.push_back(value); }
    void OnCurrentHeight(float value) override { currentHeights.push_back(value); }
    void OnDead() override { ++deaths; }
    void OnResurrect() override { ++resurrections; }
    void OnEnterCover(const CoverPlacement& /*cover*/) override { ++coversEntered; }
    void OnLeaveCover() override { ++coversLeft; }
    void OnHit(const Hit& hit) override { hits.push_back(hit); }
    void OnAlert(const GeneratedAlert& alert) override { alerts.push_back(alert); }
};

class KitTest : public ::testing::Test {
protected:
    KitTest() : engine(kestrel::testing::QuietSettings()) {
        RegisterPhysicsComponents(engine.GetRegistry());
        RegisterKitComponents(engine.GetRegistry());
        // The engine takes ownership of each system. The plain pointers kept beside it are valid
        // only as long as the engine lives.
        engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
        physics = engine.GetSystem<PhysicsSystem>();
        engine.AddSystem(std::make_unique<NavigationSystem>(engine));
        navigation = engine.GetSystem<NavigationSystem>();
        kit = &InstallKit(engine);
        SceneObject& ground = engine.CreateObject("ground");
        // The box is 1 m thick and centred half a metre down, so its top is at y 0, where
        // characters have their feet. It reaches from -20 to 20 in x and z.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().size = {40, 1, 40};
    }

    // The position is the centre of the box: a wall 2 m high stands on the ground when its centre
    // is at y 1.
    SceneObject& Wall(glm::vec3 center, glm::vec3 size) {
        SceneObject& wall = engine.CreateObject("wall");
        wall.GetTransform().SetPosition(center);
        wall.AddComponent<BoxCollider>().size = size;
        return wall;
    }

    // Builds the navigation mesh of what exists now (characters are not obstacles).
    void BuildNavigation() {
        auto& surface = engine.CreateObject("navigation").AddComponent<NavMeshSurface>();
        // The mask holds every layer except that of the characters.
        surface.includedLayers = static_cast<int>(~KitLayers::kCharacters);
        navigation->Rebuild();
        // A failed ASSERT leaves only this function, so a test that calls it from its body still
        // runs on.
        ASSERT_TRUE(navigation->Mesh().IsBuilt());
    }

    // A character standing at position facing +z: 0.3 m × 1.8 m capsule, motor, 100 health, listener.
    SceneObject& Character(const std::string& name, glm::vec3 position, float health = 100.0f) {
        SceneObject& character = kestrel::testing::MakeCharacter(
            engine, name, position, [](SceneObject& made) { made.AddComponent<ListenerRecorder>(); });
        character.FindComponent<CharacterHealth>()->Health = health;
        // Weapons are ready at once, so tests need not wait for them. A test of the equip time
        // sets its own value afterwards.
        character.FindComponent<CharacterMotor>()->equipDuration = 0.0f;
        return character;
    }

    // Gives character a gun in a new inventory entry (the item is its child) and arms it at start.
    Gun& GiveGun(SceneObject& character, float damage = 30.0f) {
        SceneObject& item = engine.CreateObject(character.GetName() + " gun", &character.GetTransform());
        auto& gun = item.AddComponent<Gun>();
        gun.damage = damage;
        // Without spread shots go where they are aimed, which keeps results repeatable.
        gun.spread = 0.0f;
        auto* inventory = character.FindComponent<CharacterInventory>();
        // The first gun creates the inventory and later ones are appended, so guns get entries 0,
        // 1 and so on in the order of the calls.
        if (inventory == nullptr) {
            inventory = &character.AddComponent<CharacterInventory>();
        }
        WeaponDescription entry;
        entry.RightItem = &item;
        entry.Gun = &gun;
        inventory->Weapons.push_back(entry);
        auto* motor = character.FindComponent<CharacterMotor>();
        // Each call sets these again, so the first gun stays the starting one, and a test that
        // wants an unarmed start has to say so after its last gun.
        motor->startWeapon = 0;
        motor->startArmed = true;
        return gun;
    }

    // This and Heard use the component without a check, so they are only for objects that have it,
    // such as those made by Character.
    static CharacterMotor& MotorOf(SceneObject& character) { return *character.FindComponent<CharacterMotor>(); }
    static ListenerRecorder& Heard(SceneObject& character) { return *character.FindComponent<ListenerRecorder>(); }
    static glm::vec3 Chest(SceneObject& character) {
        return character.GetTransform().GetPosition() + glm::vec3(0, 1.2f, 0);
    }

    // Commands that last for one frame are used up by the first of these frames, so a test that
    // wants them to go on calls this with 1 in a loop.
    void Frames(std::uint64_t count) { engine.RunFrames(count); }
    // Seconds of frames at the test engine's 60 per second.
    static std::uint64_t FramesOf(double seconds) { return static_cast<std::uint64_t>(seconds * 60.0 + 0.5); }

    Engine engine;
    PhysicsSystem* physics = nullptr;
    NavigationSystem* navigation = nullptr;
    KitSystem* kit = nullptr;
};

} // namespace kestrel::platform::testing
