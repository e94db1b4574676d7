#pragma once
// KitScene: an engine with physics, the kit's and the AI's components and the ActorKit, on a
// temporary assets folder holding one scene ("Yard") written from the JSON a test gives.

#include "ai/kit/ActorComponents.h"
#include "ai/kit/ActorKit.h"
#include "platform/core/Engine.h"
#include "platform/kit/KitComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scenes/JsonSceneSource.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <memory>
#include <string>

namespace kestrel::testing {

class KitScene {
public:
    explicit KitScene(const std::string& sceneJson) : engine(Settings(folder, sceneJson)) {
        platform::RegisterPhysicsComponents(engine.GetRegistry());
        platform::RegisterKitComponents(engine.GetRegistry());
        ai::RegisterActorComponents(engine.GetRegistry());
        engine.AddSystem(std::make_unique<platform::PhysicsSystem>(engine));
        kit = &ai::kit::InstallActorKit(engine);
    }

    // Loads the scene; the error of the source or the loader when it fails.
    [[nodiscard]] platform::Status Load() {
        auto source = platform::JsonSceneSource::Open(folder.Path());
        if (!source) {
            return source.GetStatus();
        }
        engine.SetSceneSource(std::move(source).Value());
        return engine.LoadScene("Yard");
    }

    TempFolder folder;
    platform::Engine engine;
    ai::kit::ActorKit* kit = nullptr;

private:
    static platform::EngineSettings Settings(TempFolder& folder, const std::string& sceneJson) {
        folder.Write("scenes/build.json", R"({ "scenes": ["Yard"] })");
        folder.Write("scenes/Yard.json", sceneJson);
        platform::EngineSettings settings = QuietSettings();
        settings.AssetsDir = folder.Path();
        return settings;
    }
};

} // namespace kestrel::testing
