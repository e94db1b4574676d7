#pragma once
// CharacterEffects: the effects of a character — a footstep every stepDistance metres walked on
// the ground, a landing after a fall, a hit where a bullet or blow struck, and its death and
// resurrection. Scene data: "step", "land", "hit", "death", "resurrect" (templates, each may be
// none), "stepDistance", "landingSpeed".

#include "effects/BaseEffects.h"
#include "platform/kit/CharacterListener.h"

#include <glm/vec3.hpp>

namespace kestrel::platform {
class ComponentRegistry;
}

namespace kestrel::effects {

class CharacterEffects final : public BaseEffects, public platform::CharacterListener {
public:
    static constexpr std::string_view kTypeName = "CharacterEffects";

    platform::Ref<platform::SceneObject> step;
    platform::Ref<platform::SceneObject> land;
    platform::Ref<platform::SceneObject> hit;
    platform::Ref<platform::SceneObject> death;
    platform::Ref<platform::SceneObject> resurrect;
    // Horizontal distance between two footsteps. [Units: m] [Limit: > 0]
    float stepDistance = 0.8f;
    // Downward speed above which arriving on the ground counts as a landing. [Units: m/s]
    float landingSpeed = 3.0f;

    void OnHit(const platform::Hit& hitRecord) override;
    void OnDead() override;
    void OnResurrect() override;

    static void Register(platform::ComponentRegistry& registry);

protected:
    void Start() override;
    void Update() override;

private:
    glm::vec3 m_lastPosition{0.0f};
    float m_walked = 0.0f;
    float m_fallSpeed = 0.0f;
};

} // namespace kestrel::effects
