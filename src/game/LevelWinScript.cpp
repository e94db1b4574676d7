/*
 * Runs a mission's finish in two stages. OnContactBegin reacts only to the player, switches the
 * view, applies the steps for the current mission index and queues two delayed calls, FadeImg and
 * then LevelWin, which raises the stored "complete" flag. The stored vault flag links two
 * missions: index 3 sets it at its finish, and Start reads it when index 4 begins.
 */
#include "game/LevelWinScript.h"

#include "game/LevelManges.h"
#include "game/PrefKeys.h"
#include "game/detail/SetShown.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/store/PrefStore.h"

#include <array>

namespace kestrel::game {

namespace {

constexpr int kHeistMission = 4;
constexpr std::string_view kUnFadeState = "UnFade";
// The particle effect of the heist's finish point, removed when the player reaches it.
constexpr std::string_view kParticleType = "ParticleSystem";

// Both delays count from the contact, not from each other. Index 0 starts the fade at 8.5 s and
// raises "complete" at 9.0 s; each row leaves the fade half a second.
struct FinishDelays {
    float FadeImg;
    float LevelWin;
};
// Per mission index: seconds of game time after the contact.
constexpr std::array<FinishDelays, 10> kDelays{{
    {8.5f, 9.0f},
    {12.0f, 12.5f},
    {2.5f, 3.0f},
    {2.5f, 3.0f},
    {2.5f, 3.0f},
    {5.5f, 6.0f},
    {5.5f, 6.0f},
    {4.5f, 5.0f},
    {2.5f, 3.0f},
    {5.5f, 6.0f},
}};

using detail::SetShown;

} // namespace

void LevelWinScript::Start() {
    if (GetEngine().GetPrefs().GetInt(keys::kVault, 0) == 1 && LevelManges::LevelindexS == kHeistMission) {
        OpenVault();
        GetEngine().GetLog().Info("door true");
    }
}

// Enabling the animator is what sets the door moving; without a wired door this does nothing.
void LevelWinScript::OpenVault() {
    if (platform::Animator* door = vaultDoor.Get()) {
        door->SetEnabled(true);
    }
}

void LevelWinScript::OnContactBegin(platform::Collider& other) {
    platform::SceneObject& entering = other.GetSceneObject();
    if (!entering.HasTag(kPlayerTag)) {
        return;
    }
    platform::Engine& engine = GetEngine();
    platform::Log& log = engine.GetLog();
    GetSceneObject().SetShown(false);
    SetShown(Canvas, false);
    SetShown(CutCam, true);
    const int index = LevelManges::LevelindexS;
    switch (index) {
    case 0:
        SetShown(text1, true);
        break;
    case 1:
        SetShown(text2, true);
        break;
    case 3:
        entering.SetShown(false);
        OpenVault();
        // Stored because the door opened here belongs to this scene; Start repeats the opening at
        // index 4.
        engine.GetPrefs().SetInt(keys::kVault, 1);
        log.Info("Level 4 Finish");
        break;
    case 4:
        entering.SetShown(false);
        if (platform::Component* particles = GetSceneObject().FindComponentByName(kParticleType)) {
            engine.Destroy(*particles);
        }
        break;
    case 5:
        entering.SetShown(false);
        log.Info("Level 6 Finish");
        break;
    case 6:
        entering.SetShown(false);
        log.Info("Level 7 Finish");
        break;
    case 7:
        entering.SetShown(false);
        log.Info("Level 8 Finish");
        SetShown(Daimond, false);
        break;
    case 8:
        entering.SetShown(false);
        break;
    case 9:
        entering.SetShown(false);
        log.Info("Level 10 Finish");
        break;
    default:
        break;
    }
    // Must precede the table lookup: a negative index cast to size_t would become a huge one.
    if (index < 0 || index >= static_cast<int>(kDelays.size())) {
        return; // no mission: the point never finishes anything
    }
    const FinishDelays& delays = kDelays[static_cast<std::size_t>(index)];
    // Queue order does not matter here, since the shorter delay makes FadeImg run first.
    CallLater([this] { LevelWin(); }, delays.LevelWin, "LevelWin");
    CallLater([this] { FadeImg(); }, delays.FadeImg, "FadeImg");
}

void LevelWinScript::FadeImg() {
    if (platform::Animator* animator = fade.Get()) {
        animator->Play(std::string(kUnFadeState));
    }
}

void LevelWinScript::LevelWin() {
    GetEngine().GetPrefs().SetInt(keys::kComplete, 1);
}

} // namespace kestrel::game
