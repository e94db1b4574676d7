/*
 * Gathers fight events into one shared FightFigures through listener components. TallyMission
 * attaches them, and the death and hit callbacks then compare their own object with the player to
 * choose the figure to change.
 */
#include "app/MissionTally.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/Gun.h"
#include "platform/kit/Hit.h"

#include <vector>

namespace kestrel::app {

bool MissionTally::OnPlayer() const noexcept {
    return &GetSceneObject() == m_player;
}

void MissionTally::OnDead() {
    if (!OnPlayer()) {
        // The killer is not checked, so a death counts here whoever caused it.
        ++m_figures->Kills;
    }
}

void MissionTally::OnHit(const platform::Hit& hit) {
    if (OnPlayer()) {
        m_figures->DamageTaken += static_cast<double>(hit.Damage);
    } else if (hit.Attacker.Get() == m_player) {
        ++m_figures->ShotsHit;
    }
}

void MissionTally::OnGunFired(glm::vec3 /*origin*/, glm::vec3 /*direction*/) {
    ++m_figures->ShotsFired;
}

void TallyMission(platform::Scene& scene, platform::SceneObject& player, FightFigures& figures) {
    std::vector<platform::SceneObject*> tallied;
    for (const auto& object : scene.Objects()) {
        if (object->FindComponent<platform::CharacterHealth>() != nullptr) {
            tallied.push_back(object.get());
        }
    }
    std::vector<platform::Gun*> guns;
    player.FindComponentsBelow(guns, true);
    for (platform::Gun* gun : guns) {
        tallied.push_back(&gun->GetSceneObject());
    }
    // Tallies are added only after both searches are done, so no object gains a component while
    // the scene is still being walked.
    for (platform::SceneObject* object : tallied) {
        object->AddComponent<MissionTally>(figures, player);
    }
}

} // namespace kestrel::app
