#pragma once
// On the player's mission car: each police car that rams it takes 5 health; at 0 the player is
// arrested (the arrest animation, the chase and the driving view end, and 4.5 s later the fail
// panel freezes the game). Reaching the "Finish" trigger ends the chase.

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

#include <string_view>

namespace kestrel::game {

class CarHealthSystem final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "CarHealthSystem";
    static constexpr std::string_view kPoliceTag = "Police";
    static constexpr std::string_view kFinishTag = "Finish";
    static constexpr int kRamDamage = 5;
    static constexpr float kArrestDelay = 4.5f;

    int maxCarHealth = 100;
    int currentCarHealth = 0; // run-time
    platform::Ref<platform::SceneObject> LevelFailPanel;
    platform::Ref<platform::SceneObject> PoliceCars;
    platform::Ref<platform::SceneObject> PoliceCars1;
    platform::Ref<platform::SceneObject> Level6ArrestAnim;
    platform::Ref<platform::SceneObject> carCamera;
    platform::Ref<platform::SceneObject> carCanvas;
    platform::Ref<platform::SceneObject> MainCamera;

    void TakeDamage(int damage);
    // Delayed call.
    void Level6Arrest();

protected:
    void Start() override;
    void OnContactBegin(platform::Collider& other) override;
};

} // namespace kestrel::game
