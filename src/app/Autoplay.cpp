#include "app/Autoplay.h"

#include "ai/kit/AIController.h"
#include "ai/kit/BrainCatalogue.h"
#include "ai/kit/KitActor.h"
#include "app/ScenarioRunner.h"
#include "game/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/store/PrefStore.h"

#include <chrono>
#include <fmt/format.h>
#include <vector>

namespace kestrel::app {

namespace {

using platform::Status;

constexpr const char* kMissionScene = "GamePlay";
constexpr const char* kPlayer = "Player";
// The car the player may drive; the autopilot drives it from its own host.
constexpr const char* kCar = "Car";
constexpr const char* kCompletePanel = "completePanel";
// The mission controller's fail panel (death) and the one of the hazards and the police.
constexpr const char* kFailPanels[] = {"failPanel", "LevelFailPanel"};

// The home menu as a player goes through it: the splash, the reward panel a start opens (closed
// whether or not it is open), Play, and the mission's button.
std::string MenuScenario(int mission) {
    return fmt::format("wait 6\ncall DailyReward7days.offrewardpanel\nclick Play\nwait 1\nclick LoadLevel{}\n",
                       mission);
}

} // namespace

platform::Result<bool> Autoplay::Play() {
    const auto wallStart = std::chrono::steady_clock::now();
    const platform::Time& time = m_engine->GetTime();
    platform::PrefStore& prefs = m_engine->GetPrefs();
    m_report.Mission = m_mission;
    if (prefs.GetInt(game::keys::kUnlockedLevel1, 0) < m_mission) {
        prefs.SetInt(game::keys::kUnlockedLevel1, m_mission);
    }
    const int coinsBefore = prefs.GetInt(game::keys::kCoin, 0);

    if (Status entered = EnterMission(); !entered) {
        return entered;
    }
    if (Status started = StartAutopilot(); !started) {
        return started;
    }
    const double start = time.GameTime();
    const double realStart = time.RealTime();
    m_report.Outcome = Outcome();
    while (m_report.Outcome.empty()) {
        // A game frozen at time scale 0 would never reach the game-time limit.
        if (time.GameTime() - start > kGameSecondsLimit || time.RealTime() - realStart > kRealSecondsLimit) {
            m_report.Outcome = "timed out";
            m_engine->GetLog().Error(fmt::format("Autoplay: mission {} did not end within {:g} s of game time",
                                                 m_mission, kGameSecondsLimit));
            break;
        }
        if (m_engine->GetApplication().IsQuitRequested()) {
            m_report.Outcome = "failed";
            break;
        }
        m_engine->Step();
        m_engine->Settle();
        m_report.Outcome = Outcome();
    }
    m_report.GameSeconds = time.GameTime() - start;
    m_report.CoinsEarned = prefs.GetInt(game::keys::kCoin, 0) - coinsBefore;
    m_report.Frames = time.FrameCount();
    m_report.RealSeconds = time.RealTime();
    m_report.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return m_report.Outcome == "complete";
}

Status Autoplay::EnterMission() {
    ScenarioRunner menus(*m_engine);
    if (Status played = menus.Run(MenuScenario(m_mission), "autoplay menus"); !played) {
        return Status::Error(
            fmt::format("Autoplay: the menus did not start mission {}: {}", m_mission, played.Message()));
    }
    const platform::Time& time = m_engine->GetTime();
    const double start = time.RealTime();
    while (m_engine->GetActiveScene().GetName() != kMissionScene) {
        if (time.RealTime() - start > kMenuSecondsLimit || m_engine->GetApplication().IsQuitRequested()) {
            return Status::Error(fmt::format("Autoplay: mission {} did not start", m_mission));
        }
        m_engine->Step();
        m_engine->Settle();
    }
    return Status::Ok();
}

Status Autoplay::StartAutopilot() {
    platform::SceneObject* player = m_engine->GetActiveScene().Find(kPlayer);
    if (player == nullptr) {
        return Status::Error(fmt::format("Autoplay: the scene \"{}\" has no shown \"{}\"", kMissionScene, kPlayer));
    }
    platform::Result<std::shared_ptr<const ai::Brain>> brain = ai::BrainCatalogue::Find(*m_engine, kAutopilotBrain);
    if (!brain) {
        return Status::Error(fmt::format("Autoplay: {}", brain.Message()));
    }
    TallyMission(m_engine->GetActiveScene(), *player, m_report.Fight);
    // A hidden object runs nothing, and the player's is hidden while it sits in the car: the car
    // carries a host of the autopilot too, which takes over at the wheel.
    platform::SceneObject* car = m_engine->GetActiveScene().FindIncludingInactive(kCar);
    for (platform::SceneObject* driven : {player, car}) {
        if (driven == nullptr) {
            continue;
        }
        // A host reaches its object through the object's actor (kit::Actor), which the player's own
        // controls do not need: the scene gives the player the plain BaseActor the enemies look
        // for. The run puts an actor in its place, on the same side, so the player is listed once.
        if (driven->FindComponent<ai::kit::Actor>() == nullptr) {
            int side = 0;
            bool aggressive = true;
            std::vector<ai::BaseActor*> plain;
            driven->FindComponents(plain);
            for (ai::BaseActor* each : plain) {
                side = each->Side();
                aggressive = each->IsAggressive;
                each->SetEnabled(false);
            }
            auto& actor = driven->AddComponent<ai::kit::Actor>();
            actor.SetSide(side);
            actor.IsAggressive = aggressive;
        }
        auto& host = driven->AddComponent<ai::AIController>();
        host.AimError = 0.0f;
        host.Brain = brain.Value();
    }
    m_engine->GetLog().Info(fmt::format("Autoplay: the autopilot plays mission {}", m_mission));
    return Status::Ok();
}

std::string Autoplay::Outcome() const {
    if (m_engine->Find(kCompletePanel) != nullptr) {
        return "complete";
    }
    for (const char* panel : kFailPanels) {
        if (m_engine->Find(panel) != nullptr) {
            return "failed";
        }
    }
    return {};
}

} // namespace kestrel::app
