#pragma once
// The game as the program sets it up (every component, the AI classes, physics, navigation, the
// character kit, the outside-service stand-ins), on the shipped assets, started in one scene.
// For tests that link the program's library.

#include "app/Registration.h"
#include "platform/core/Engine.h"
#include "platform/scenes/JsonSceneSource.h"
#include "platform/services/OutsideServices.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <string>

namespace kestrel::testing {

struct GameEngine {
    explicit GameEngine(const std::string& scene) : engine(QuietSettings()) {
        app::InstallGame(engine);
        platform::OutsideServices::Ensure(engine);
        auto source = platform::JsonSceneSource::Open(KESTREL_ASSETS_DIR);
        EXPECT_TRUE(source.IsOk()) << source.Message();
        if (source) {
            engine.SetSceneSource(std::move(source).Value());
            static_cast<void>(engine.LoadScene(scene));
            engine.Settle();
        }
        EXPECT_EQ(engine.GetActiveScene().GetName(), scene);
    }

    platform::Engine engine;
};

} // namespace kestrel::testing
