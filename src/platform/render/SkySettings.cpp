/*
 * Takes the ambient light from the sky material's colour and finds or creates the component that
 * holds it for the active scene.
 */
#include "platform/render/SkySettings.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace kestrel::platform {

void SkySettings::UpdateEnvironment() {
    if (const Material* sky = skyMaterial.Get()) {
        ambientLight = sky->GetColor();
    }
    ++m_environmentUpdates;
}

SkySettings& SkySettings::ForActiveScene(Engine& engine) {
    for (const auto& object : engine.GetActiveScene().Objects()) {
        // Dying objects are passed over, so settings on an object being destroyed are not handed
        // out again.
        if (object->IsBeingDestroyed()) {
            continue;
        }
        if (auto* settings = object->FindComponent<SkySettings>()) {
            return *settings;
        }
    }
    return engine.CreateObject(std::string(kTypeName)).AddComponent<SkySettings>();
}

void SkySettings::Register(ComponentRegistry& registry) {
    // As a registered handler, UpdateEnvironment can be named by a Button binding.
    registry.Register<SkySettings>()
        .Field("skyMaterial", &SkySettings::skyMaterial)
        .Field("ambientLight", &SkySettings::ambientLight)
        .Handler("UpdateEnvironment", &SkySettings::UpdateEnvironment);
}

} // namespace kestrel::platform
