#pragma once
// ScenePicture: while a run goes on, records the way every AI-driven character walks (its position
// every 0.25 s of game time); at the end it draws the active scene from above into an SVG for level
// designers — colliders, the navigation mesh, the level's search points (purple dots) and the
// walked paths, one colour per character, labelled with its name. An engine system that
// kestrel-city adds for --picture.

#include "platform/core/EngineSystem.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace kestrel::platform {
class Engine;
} // namespace kestrel::platform

namespace kestrel::app {

class ScenePicture final : public platform::EngineSystem {
public:
    // Game seconds between two recorded positions of a character.
    static constexpr double kSampleSeconds = 0.25;

    explicit ScenePicture(platform::Engine& engine) noexcept : m_engine(&engine) {}

    void EndFrame() override;
    // False when the file cannot be written.
    [[nodiscard]] bool Write(const std::string& path) const;

private:
    struct WalkedPath {
        std::string Name;
        std::vector<glm::vec3> Points;
    };

    platform::Engine* m_engine;
    double m_nextSample = 0.0;
    std::vector<WalkedPath> m_paths;
};

} // namespace kestrel::app
