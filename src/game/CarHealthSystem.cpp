/*
 * Counts down a car's health on contacts and ends the chase either way. OnContactBegin sorts
 * contacts by tag: a police contact goes through TakeDamage, a finish contact hides the police
 * cars. When health runs out, TakeDamage switches the view at once and leaves the fail panel to a
 * delayed Level6Arrest.
 */
#include "game/CarHealthSystem.h"

#include "game/detail/SetShown.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

namespace kestrel::game {

using detail::SetShown;

void CarHealthSystem::Start() {
    currentCarHealth = maxCarHealth;
}

void CarHealthSystem::OnContactBegin(platform::Collider& other) {
    const platform::SceneObject& entering = other.GetSceneObject();
    if (entering.HasTag(kPoliceTag)) {
        TakeDamage(kRamDamage);
    }
    if (entering.HasTag(kFinishTag)) {
        SetShown(PoliceCars, false);
        SetShown(PoliceCars1, false);
    }
}

void CarHealthSystem::TakeDamage(int damage) {
    // With 100 health and 5 per ram, the 19th hit leaves 5 and returns below; the 20th reaches 0
    // and starts the arrest.
    currentCarHealth -= damage;
    if (currentCarHealth > 0) {
        return;
    }
    SetShown(Level6ArrestAnim, true);
    SetShown(PoliceCars, false);
    SetShown(PoliceCars1, false);
    SetShown(carCanvas, false);
    SetShown(carCamera, false);
    SetShown(MainCamera, true);
    CallLater([this] { Level6Arrest(); }, kArrestDelay, "Level6Arrest");
}

void CarHealthSystem::Level6Arrest() {
    SetShown(LevelFailPanel, true);
    // The time scale is engine-wide, so it stays at 0 until other code sets it again.
    GetEngine().GetTime().SetTimeScale(0.0f);
}

} // namespace kestrel::game
