#pragma once
// The AI view: while it is on, every AI-driven character shows its view cone in the world and the
// current node of its first layer above its head; the character picked with the mouse shows its
// whole mind in a panel (the first character until one is picked): each layer's current node, its
// target and where it last knew the target to be, and the events queued in each layer.

#include "frontend/SceneDrawList.h"
#include "frontend/ViewCamera.h"

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace kestrel::platform {
class Engine;
}

namespace kestrel::ai {
class AIController;
}

namespace kestrel::frontend {

class AiView {
public:
    // Picks are made this near a character's centre on the screen, in pixels.
    static constexpr float kPickRadius = 60.0f;
    // Segments of the arc that closes a view cone.
    static constexpr int kConeSegments = 16;

    void Toggle() noexcept { m_on = !m_on; }
    [[nodiscard]] bool IsOn() const noexcept { return m_on; }

    // The AI character nearest to the pointer on the screen within the pick radius (none: the pick
    // is cleared).
    void Pick(platform::Engine& engine, const ViewCamera& camera, glm::vec2 pointer, glm::vec2 screenSize);
    [[nodiscard]] const ai::AIController* Picked(platform::Engine& engine) const;

    // Adds the view cones, and the line to the picked character's target position.
    void AddToWorld(platform::Engine& engine, SceneDrawList& list) const;
    // Inside an ImGui frame: the labels over the characters and the picked one's panel.
    void DrawOverlay(platform::Engine& engine, const ViewCamera& camera, glm::vec2 screenSize) const;

    // The lines of the picked character's panel (tests read them).
    [[nodiscard]] static std::vector<std::string> Describe(const ai::AIController& controller);

private:
    bool m_on = false;
    const void* m_picked = nullptr; // compared with the enabled hosts, never dereferenced as such
};

} // namespace kestrel::frontend
