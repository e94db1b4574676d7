// Kit components read from scene files: inventories, patrol routes, and copies of a character.

#include "platform/components/PlatformComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/CharacterInventory.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/KitComponents.h"
#include "platform/kit/Waypoints.h"
#include "platform/scenes/JsonSceneSource.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace kestrel::platform {
namespace {

class KitSceneData : public ::testing::Test {
protected:
    // Each call replaces the engine, so references from an earlier call are no longer valid.
    Engine& Load(const std::string& sceneJson) {
        // The scene list and the file below have to agree on the name "Yard", which LoadScene then
        // asks for.
        m_folder.Write("scenes/build.json", R"({ "scenes": ["Yard"] })");
        m_folder.Write("scenes/Yard.json", sceneJson);
        EngineSettings settings = kestrel::testing::QuietSettings();
        settings.AssetsDir = m_folder.Path();
        m_engine = std::make_unique<Engine>(settings);
        // Types are registered before the scene is loaded, because the file names its components
        // by type.
        RegisterPlatformComponents(m_engine->GetRegistry());
        RegisterKitComponents(m_engine->GetRegistry());
        auto source = JsonSceneSource::Open(m_folder.Path());
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and the check below keeps Value from being called on a failed result.
        EXPECT_TRUE(source) << source.Message();
        if (source) {
            m_engine->SetSceneSource(std::move(source).Value());
        }
        // This holds for scenes with bad data too: what is wrong with them shows in the log, not
        // in the return value.
        EXPECT_TRUE(m_engine->LoadScene("Yard"));
        m_engine->Settle();
        return *m_engine;
    }

    // Warnings count as well, so an empty result means that the load had nothing at all to
    // complain about.
    std::string Errors() const {
        std::string text;
        for (const LogLine& line : m_engine->GetLog().Lines()) {
            if (line.Level >= LogLevel::Warning) {
                text += line.Text + "\n";
            }
        }
        return text;
    }

    // Declared before the engine and so destroyed after it: the files outlive the engine that
    // reads them.
    kestrel::testing::TempFolder m_folder;
    std::unique_ptr<Engine> m_engine;
};

TEST_F(KitSceneData, InventoryAndPatrolRouteComeFromTheSceneFile) {
    // The inventory names its items by path although the children come later in the text, so the
    // references can be resolved only once the objects exist. The first entry gives no gun, to
    // show that it is taken from the item.
    Engine& engine = Load(R"({ "objects": [ {
        "name": "Soldier", "layer": 8,
        "components": [
            { "type": "CharacterMotor", "fields": { "speed": 3, "startWeapon": 1 } },
            { "type": "CharacterInventory", "fields": { "Weapons": [
                { "RightItem": "Soldier/Pistol" },
                { "RightItem": "Soldier/Machete", "RightMelee": "Soldier/Machete" } ] } },
            { "type": "Waypoints", "fields": { "Points": [
                { "Position": [1, 0, 2] },
                { "Position": [5, 0, 2], "Run": true, "Pause": 1.5 } ] } } ],
        "children": [
            { "name": "Pistol", "components": [ { "type": "Gun", "fields": { "type": 0, "magazineSize": 7 } } ] },
            { "name": "Machete", "components": [ { "type": "Melee", "fields": { "type": 5 } } ] } ] } ] })");
    EXPECT_EQ(Errors(), "");
    SceneObject* soldier = engine.Find("Soldier");
    ASSERT_NE(soldier, nullptr);
    const auto& weapons = soldier->FindComponent<CharacterInventory>()->Weapons;
    ASSERT_EQ(weapons.size(), 2u);
    // Checked with ASSERT because the next line reads through the reference.
    ASSERT_FALSE(weapons[0].Gun.IsNone()) << "the gun is found on the item";
    EXPECT_EQ(weapons[0].Gun->magazineSize, 7);
    EXPECT_EQ(weapons[1].RightMelee->Type(), WeaponType::Machete);
    // The machete has no Gun component, so the search on the item leaves the reference empty.
    EXPECT_TRUE(weapons[1].Gun.IsNone());

    const auto& points = soldier->FindComponent<Waypoints>()->Points;
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].Position, glm::vec3(1, 0, 2));
    // The first point does not mention Run, so this is the default.
    EXPECT_FALSE(points[0].Run);
    EXPECT_TRUE(points[1].Run);
    EXPECT_FLOAT_EQ(points[1].Pause, 1.5f);

    // The starting weapon is selected in the motor's first frame, not while loading.
    engine.RunFrames(1);
    const CharacterMotor& motor = *soldier->FindComponent<CharacterMotor>();
    EXPECT_EQ(motor.WeaponIndex(), 1);
    EXPECT_TRUE(motor.Weapon().HasMelee());

    // A copy's inventory refers to the copy's own items.
    SceneObject& copy = engine.Copy(*soldier);
    const auto& copied = copy.FindComponent<CharacterInventory>()->Weapons;
    ASSERT_EQ(copied.size(), 2u);
    // Compared with the child found below the copy: a reference still pointing at the original's
    // pistol would fail here.
    EXPECT_EQ(copied[0].RightItem.Get(), &copy.GetTransform().Find("Pistol")->GetSceneObject());
}

TEST_F(KitSceneData, BadPatrolPointsFailTheLoadNamingObjectAndField) {
    // The first text is the JSON of a single point, the second a part of the message it has to
    // cause.
    struct Case {
        const char* point;
        const char* message;
    };
    for (const Case& c : {Case{R"({ "Run": true })", R"(field "Points[0]": missing "Position")"},
                          Case{R"({ "Position": [0, 0, 1], "Pause": -2 })", "a pause cannot be negative"}}) {
        // The new engine brings a new log, so messages of the case before cannot satisfy the
        // checks below.
        Load(std::string(R"({ "objects": [ { "name": "Guard", "components": [
            { "type": "Waypoints", "fields": { "Points": [ )") +
             c.point + " ] } } ] } ] }");
        const std::string errors = Errors();
        // The message has to say where the fault is as well as what it is, so that it can be found
        // in a large scene file.
        EXPECT_NE(errors.find(R"(object "Guard", component Waypoints)"), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    }
}

} // namespace
} // namespace kestrel::platform
