/*
 * Gives mission tests an engine with physics in the GamePlay scene and, on request, a fully wired
 * mission controller. The constructor adds the physics and loads the scene; a test then builds its
 * objects with Object or calls Controller, which picks the mission through the static index, wires
 * a hidden host and shows it. Shown looks an object up by its name, and the two Run functions move
 * the engine on by game time or by frames. The static index is shared with the code under test, so
 * the destructor puts it back.
 */
#pragma once
// A mission scene for the mission components' tests: the shell's engine with physics, and the
// mission controller wired to one named object per field it shows or hides.

#include "ShellFixture.h"
#include "game/LevelManager.h"
#include "game/LevelManges.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

#include <memory>
#include <string>
#include <vector>

namespace kestrel::game::testing {

class MissionFixture : public ShellFixture {
protected:
    explicit MissionFixture(platform::EngineSettings settings = kestrel::testing::QuietSettings())
        : ShellFixture(std::move(settings)) {
        engine.AddSystem(std::make_unique<platform::PhysicsSystem>(engine, glm::vec3(0.0f)));
        // The step follows the request so that the change of scene is over before a test creates
        // its objects.
        static_cast<void>(engine.LoadScene("GamePlay"));
        engine.Step();
    }
    ~MissionFixture() override { LevelManges::LevelindexS = LevelManges::kStartIndex; }

    // Pass shown as false for an object that still needs components or fields; they can then be
    // filled in before it is shown and wakes.
    platform::SceneObject& Object(const std::string& name, bool shown = true, glm::vec3 position = glm::vec3(0.0f)) {
        platform::SceneObject& object = engine.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.SetShown(shown);
        return object;
    }

    // The controller of mission index, with ten mission roots and every object field filled;
    // the objects start hidden unless a test shows them. Runs its creation and start.
    LevelManager& Controller(int index) {
        // Set before the host is shown, because the controller's creation and start must already
        // see the mission.
        LevelManges::LevelindexS = index;
        platform::SceneObject& host = engine.CreateObject("LevelManager");
        host.SetShown(false);
        host.AddComponent<platform::AudioSource>();
        LevelManager& controller = host.AddComponent<LevelManager>();
        // Slot i of the three lists belongs to mission index i. Spawn i stands at x = i, so index
        // 3 has its spawn at (3, 0, 0) and a position tells which spawn was used.
        for (int i = 0; i < 10; ++i) {
            controller.Levels.emplace_back(&Object("Levels" + std::to_string(i)));
            controller.LevelText.push_back("Objective " + std::to_string(i));
            controller.player_pos.push_back(
                PlayerPositions{&Object("Spawn" + std::to_string(i), true, glm::vec3(float(i), 0.0f, 0.0f))});
        }
        using Field = platform::Ref<platform::SceneObject> LevelManager::*;
        // Pairs each field with the name its object gets, so a test can ask for
        // Shown("failPanel"). A new object field needs a row here or it stays empty.
        const std::vector<std::pair<const char*, Field>> fields{
            {"Player", &LevelManager::Player},
            {"completePanel", &LevelManager::completePanel},
            {"failPanel", &LevelManager::failPanel},
            {"pausePanel", &LevelManager::pausePanel},
            {"StartCutScene", &LevelManager::StartCutScene},
            {"UIPanel", &LevelManager::UIPanel},
            {"touchControlsPanel", &LevelManager::touchControlsPanel},
            {"canvas", &LevelManager::canvas},
            {"ButtonSkip", &LevelManager::ButtonSkip},
            {"Car", &LevelManager::Car},
            {"Weapon", &LevelManager::Weapon},
            {"FinishPoint4", &LevelManager::FinishPoint4},
            {"FinishPoint5", &LevelManager::FinishPoint5},
            {"FinishPoint9", &LevelManager::FinishPoint9},
            {"Voice", &LevelManager::Voice},
            {"Kills", &LevelManager::Kills},
            {"Cutscene4", &LevelManager::Cutscene4},
            {"Gaurds", &LevelManager::Gaurds},
            {"cam1", &LevelManager::cam1},
            {"cam2", &LevelManager::cam2},
            {"Voice2", &LevelManager::Voice2},
            {"text7", &LevelManager::text7},
            {"blast", &LevelManager::blast},
            {"CutScene1", &LevelManager::CutScene1},
            {"VoiceStart", &LevelManager::VoiceStart},
            {"VirtualCam", &LevelManager::VirtualCam},
            {"ButtonSkip1", &LevelManager::ButtonSkip1},
        };
        for (const auto& [name, field] : fields) {
            controller.*field = &Object(name, false);
        }
        // These objects are created shown, unlike the ones from the table.
        controller.missiontext = &Object("missiontext").AddComponent<platform::Text>();
        controller.KillsText = &Object("KillsText").AddComponent<platform::Text>();
        controller.fade = &Object("fade").AddComponent<platform::Animator>();
        controller.VoiceOver = &Object("VoiceOver").AddComponent<platform::AudioSource>();
        controller.VoiceOver->SetClip(&voiceOver);
        // Showing the host runs the controller's creation, and the step after it runs its start.
        host.SetShown(true);
        engine.Step();
        return controller;
    }

    // A member because the audio source is handed its address, which must stay valid after
    // Controller returns.
    platform::AudioClip voiceOver{"audio/voice_over", 60.0f};

    // Takes hidden parents into account. A name that is not in the scene gives false just as a
    // hidden object does, so a misspelt name also passes an EXPECT_FALSE.
    [[nodiscard]] bool Shown(const char* name) {
        const platform::SceneObject* object = engine.GetActiveScene().FindIncludingInactive(name);
        return object != nullptr && object->IsShownInHierarchy();
    }

    // Runs frames until this much game time has passed, or the game freezes.
    void RunGameSeconds(double seconds) {
        // The small allowance absorbs rounding in the summed frame times, which could otherwise
        // cost one frame too many.
        const double until = engine.GetTime().GameTime() + seconds - 1e-9;
        // Game time stands still at scale 0, so without the second condition the loop would never
        // end once a mission freezes the game. Called while frozen, it runs no frame.
        while (engine.GetTime().GameTime() < until && engine.GetTime().GetTimeScale() > 0.0f) {
            engine.Step();
        }
    }
    // Counts frames and not game time, so it keeps going while the game is frozen.
    void RunRealSeconds(double seconds) { engine.RunFrames(FramesFor(seconds)); }
};

} // namespace kestrel::game::testing
