#pragma once
// What a laser guards: a hit sounds the alarm and fails the mission 3 s later (the fade starts
// half a second before). Also the zone in which a "CarTrigger" object shows the enter-car button.

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Animator.h"

#include <string_view>

namespace kestrel::game {

class Target final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "Target";
    static constexpr std::string_view kCarTriggerTag = "CarTrigger";
    static constexpr float kFailDelay = 3.0f;
    static constexpr float kFadeDelay = 2.5f;

    platform::Ref<platform::Animator> fade;
    platform::Ref<platform::AudioSource> Alarm;
    platform::Ref<platform::SceneObject> LevelFailPanel;
    platform::Ref<platform::SceneObject> EnterButton;

    // Called by the laser in every frame of contact.
    void Hit();
    // Delayed calls.
    void LevelFail();
    void FadeImg();

protected:
    void OnContactBegin(platform::Collider& other) override;
    void OnContactStay(platform::Collider& other) override;
    void OnContactEnd(platform::Collider& other) override;
};

} // namespace kestrel::game
