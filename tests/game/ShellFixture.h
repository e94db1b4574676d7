#pragma once
// A small engine for the game shell's tests: quiet log, in-memory store, and a build list with
// the game's scene names whose scenes load empty, so scene changes can be observed by name.

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneSource.h"
#include "platform/store/PrefStore.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kestrel::game::testing {

class NamedEmptyScenes final : public platform::SceneSource {
public:
    [[nodiscard]] const std::vector<std::string>& BuildList() const override { return m_names; }
    platform::Status Load(platform::Scene& /*scene*/) override { return platform::Status::Ok(); }

private:
    std::vector<std::string> m_names{"Splash", "Home", "GamePlay"};
};

class ShellFixture : public ::testing::Test {
protected:
    explicit ShellFixture(platform::EngineSettings settings = kestrel::testing::QuietSettings())
        : engine(std::move(settings)) {
        engine.SetSceneSource(std::make_unique<NamedEmptyScenes>());
    }

    platform::PrefStore& Prefs() { return engine.GetPrefs(); }
    [[nodiscard]] const std::string& ActiveScene() { return engine.GetActiveScene().GetName(); }
    // Frames of the engine's fixed step that cover this many seconds of game time at scale 1.
    [[nodiscard]] std::uint64_t FramesFor(double seconds) {
        return static_cast<std::uint64_t>(seconds / engine.GetTime().FixedStep() + 0.5);
    }

    // Warnings logged so far whose text holds part.
    [[nodiscard]] int WarningsWith(const std::string& part) {
        int count = 0;
        for (const platform::LogLine& line : engine.GetLog().Lines()) {
            count += line.Level == platform::LogLevel::Warning && line.Text.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    platform::Engine engine;
};

} // namespace kestrel::game::testing
