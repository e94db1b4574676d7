/*
 * Turns a laser hit into a delayed mission failure, and shows a button while a tagged object is in
 * contact. Hit itself only sounds the alarm and queues FadeImg and LevelFail.
 */
#include "game/Target.h"

#include "game/detail/SetShown.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace kestrel::game {

void Target::Hit() {
    if (platform::AudioSource* alarm = Alarm.Get()) {
        alarm->Play();
    }
    // Queued first but due last: the fade at 2.5 s starts before LevelFail sets the time scale to
    // 0 at 3 s.
    CallLater([this] { LevelFail(); }, kFailDelay, "LevelFail");
    CallLater([this] { FadeImg(); }, kFadeDelay, "FadeImg");
    GetEngine().GetLog().Info("Target");
}

void Target::LevelFail() {
    detail::SetShown(LevelFailPanel, true);
    GetEngine().GetTime().SetTimeScale(0.0f);
}

void Target::FadeImg() {
    if (platform::Animator* animator = fade.Get()) {
        animator->Play("UnFade");
    }
}

void Target::OnContactBegin(platform::Collider& other) {
    OnContactStay(other);
}

void Target::OnContactStay(platform::Collider& other) {
    if (other.GetSceneObject().HasTag(kCarTriggerTag)) {
        detail::SetShown(EnterButton, true);
    }
}

void Target::OnContactEnd(platform::Collider& other) {
    if (other.GetSceneObject().HasTag(kCarTriggerTag)) {
        detail::SetShown(EnterButton, false);
    }
}

} // namespace kestrel::game
