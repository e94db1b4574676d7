#pragma once
// The route line: a line over the navigation mesh from its object (the player) to the current
// mission's destination, redrawn every recalculationTime seconds while it is not stopped.

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavMeshPath.h"
#include "platform/render/LineDrawing.h"

#include <string_view>
#include <vector>

namespace kestrel::game {

class NavmeshPathDraw final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "NavmeshPathDraw";
    static constexpr std::string_view kDefaultMaterial = "material/path_mat";

    std::vector<platform::Ref<platform::SceneObject>> destinations; // one per mission index
    bool recalculatePath = true;
    float recalculationTime = 0.1f;
    int groundLayers = -1;                   // layer bits the line stands on
    platform::NavMeshPath path;              // run-time
    platform::Ref<platform::LineDrawing> lr; // the line of its own object (run-time)
    float time = 0.0f;                       // run-time
    bool stopped = false;                    // run-time

    NavmeshPathDraw() = default;
    // A copy computes its own path; the run-time state stays behind.
    NavmeshPathDraw(const NavmeshPathDraw& other)
        : Component(other), destinations(other.destinations), recalculatePath(other.recalculatePath),
          recalculationTime(other.recalculationTime), groundLayers(other.groundLayers) {}

    // Buttons and keys.
    void Draw();
    void Stop();

protected:
    void AtCreation() override;
    void Update() override;

private:
    [[nodiscard]] glm::vec3 Ground(const glm::vec3& from) const;
};

} // namespace kestrel::game
