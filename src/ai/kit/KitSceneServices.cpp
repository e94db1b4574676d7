/*
 * Carries out scene requests by resolving each ObjectRef to the engine type it needs, then calling
 * that object or the engine. A reference that is empty or of another type is no error: the call
 * does nothing, or returns false or an empty reference.
 */
#include "ai/kit/KitSceneServices.h"

#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Animator.h"

#include <string>

namespace kestrel::ai::kit {
namespace {

// Kept a little past the clip's end so that the sound is never cut short.
constexpr float kSoundLinger = 0.1f;

// The kind is tested before the static_cast, so the cast is made only on an object that reports
// itself as a scene object; an empty reference gives nullptr as well.
[[nodiscard]] platform::SceneObject* SceneObjectOf(const ObjectRef& object) noexcept {
    platform::Object* raw = object.Get();
    return raw != nullptr && raw->Kind() == platform::ObjectKind::SceneObject ? static_cast<platform::SceneObject*>(raw)
                                                                              : nullptr;
}

// A dynamic_cast of a null pointer yields null, so an empty reference needs no test of its own.
[[nodiscard]] platform::Animator* AnimatorOf(const ObjectRef& animator) noexcept {
    return dynamic_cast<platform::Animator*>(animator.Get());
}

} // namespace

// The result tells whether object was a scene object, not whether its visibility changed.
bool SceneServices::SetShown(const ObjectRef& object, bool shown) {
    platform::SceneObject* sceneObject = SceneObjectOf(object);
    if (sceneObject == nullptr) {
        return false;
    }
    sceneObject->SetShown(shown);
    return true;
}

ObjectRef SceneServices::Copy(const ObjectRef& object) {
    const platform::SceneObject* sceneObject = SceneObjectOf(object);
    return sceneObject != nullptr ? ObjectRef(&m_engine->Copy(*sceneObject)) : ObjectRef();
}

ObjectRef SceneServices::CopyAt(const ObjectRef& object, glm::vec3 position) {
    const platform::SceneObject* sceneObject = SceneObjectOf(object);
    if (sceneObject == nullptr) {
        return {};
    }
    // The copy takes the given position but keeps the rotation of its source.
    return ObjectRef(&m_engine->Copy(*sceneObject, position, sceneObject->GetTransform().GetRotation()));
}

void SceneServices::PlayClipAt(const ObjectRef& clip, glm::vec3 position, float volume) {
    auto* audioClip = dynamic_cast<platform::AudioClip*>(clip.Get());
    if (audioClip == nullptr) {
        return;
    }
    platform::SceneObject& speaker = m_engine->CreateObject("One-shot sound");
    speaker.GetTransform().SetPosition(position);
    auto& source = speaker.AddComponent<platform::AudioSource>();
    source.SetVolume(volume);
    source.PlayOneShot(platform::Ref<platform::AudioClip>(audioClip), volume);
    // Removal is scheduled at once, so no caller has to keep track of the speaker: a clip of
    // length 2 gets a delay of 2.1.
    m_engine->Destroy(speaker, audioClip->GetLength() + kSoundLinger);
}

void SceneServices::SetAnimatorTrigger(const ObjectRef& animator, std::string_view name) {
    if (platform::Animator* target = AnimatorOf(animator)) {
        target->SetTrigger(std::string(name));
    }
}

void SceneServices::SetAnimatorBool(const ObjectRef& animator, std::string_view name, bool value) {
    if (platform::Animator* target = AnimatorOf(animator)) {
        target->SetBool(std::string(name), value);
    }
}

void SceneServices::SetAnimatorFloat(const ObjectRef& animator, std::string_view name, float value) {
    if (platform::Animator* target = AnimatorOf(animator)) {
        target->SetFloat(std::string(name), value);
    }
}

void SceneServices::LogInfo(std::string_view line) {
    m_engine->GetLog().Info(line);
}

} // namespace kestrel::ai::kit
