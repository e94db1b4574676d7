#pragma once
// MissionTally: counts what an autoplay run reports about the fight. The run puts one on every
// character of the mission scene and on each of the player's guns: a character's tally counts its
// death as a kill (the player's own death is no kill), the hits the player's shots made on it and,
// on the player, the damage it took; a gun's tally counts the shots it fired. The figures belong to
// the run, which outlives the scene and its tallies.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/kit/CharacterListener.h"
#include "platform/kit/GunListener.h"

#include <cstdint>
#include <string_view>

namespace kestrel::platform {
class Scene;
class SceneObject;
} // namespace kestrel::platform

namespace kestrel::app {

struct FightFigures {
    std::uint64_t Kills = 0;
    std::uint64_t ShotsFired = 0;
    std::uint64_t ShotsHit = 0;
    double DamageTaken = 0.0;
};

class MissionTally final : public platform::Component,
                           public platform::CharacterListener,
                           public platform::GunListener {
public:
    static constexpr std::string_view kTypeName = "MissionTally";

    MissionTally(FightFigures& figures, const platform::SceneObject& player) noexcept
        : m_figures(&figures), m_player(&player) {}

    void OnDead() override;
    void OnHit(const platform::Hit& hit) override;
    void OnGunFired(glm::vec3 origin, glm::vec3 direction) override;

private:
    [[nodiscard]] bool OnPlayer() const noexcept;

    FightFigures* m_figures;
    const platform::SceneObject* m_player;
};

// Puts a tally on every character (anything with health) of the scene and on every gun below the
// player, shown or hidden.
void TallyMission(platform::Scene& scene, platform::SceneObject& player, FightFigures& figures);

} // namespace kestrel::app
