/*
 * Derives a scene's ambient light from its skybox material, and finds the settings component of
 * the active scene or makes one on demand.
 */
#include "platform/render/RenderSettings.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace kestrel::platform {

void RenderSettings::UpdateEnvironment() {
    if (const Material* sky = skybox.Get()) {
        ambientLight = sky->GetColor();
    }
    // Counted even without a skybox, when the light was left alone.
    ++m_environmentUpdates;
}

RenderSettings& RenderSettings::ForActiveScene(Engine& engine) {
    for (const auto& object : engine.GetActiveScene().Objects()) {
        // Settings on an object about to go would leave the caller with a reference that soon
        // dangles.
        if (object->IsBeingDestroyed()) {
            continue;
        }
        if (auto* settings = object->GetComponent<RenderSettings>()) {
            return *settings;
        }
    }
    return engine.CreateObject(std::string(kTypeName)).AddComponent<RenderSettings>();
}

void RenderSettings::Register(ComponentRegistry& registry) {
    registry.Register<RenderSettings>()
        .Field("skybox", &RenderSettings::skybox)
        .Field("ambientLight", &RenderSettings::ambientLight)
        .Handler("UpdateEnvironment", &RenderSettings::UpdateEnvironment);
}

} // namespace kestrel::platform
