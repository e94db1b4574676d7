/*
 * Keeps a line renderer supplied with the corners of a navigation path. AtCreation finds the line
 * and draws once, then Update calls Draw again whenever enough game time has built up. Stop
 * empties the line and pauses that timer until a Draw that finds a destination clears the stopped
 * flag.
 */
#include "game/NavmeshPathDraw.h"

#include "game/LevelManges.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavAreas.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsSystem.h"

namespace kestrel::game {

void NavmeshPathDraw::AtCreation() {
    lr = GetSceneObject().FindComponent<platform::LineDrawing>();
    if (platform::LineDrawing* line = lr.Get()) {
        // Path corners are world positions; in local space the line would shift with its object.
        line->useWorldSpace = true;
        if (line->baseMaterial.IsNone()) {
            line->baseMaterial = GetEngine().GetAssets().Get<platform::Material>(kDefaultMaterial);
        }
    }
    path.Clear();
    Draw();
}

// Drops a point straight down onto the first hit in groundLayers (-1 sets every bit), or returns
// it unchanged when nothing is hit.
glm::vec3 NavmeshPathDraw::Ground(const glm::vec3& from) const {
    platform::PhysicsSystem* physics = GetEngine().GetSystem<platform::PhysicsSystem>();
    if (physics == nullptr) {
        return from;
    }
    const auto hit = physics->Raycast(from, {0.0f, -1.0f, 0.0f}, platform::PhysicsSystem::kUnlimited,
                                      static_cast<platform::LayerMask>(groundLayers));
    return hit ? hit->Point : from;
}

// Without a destination for the index it returns early, leaving the present line and the stopped
// flag as they are.
void NavmeshPathDraw::Draw() {
    const int index = LevelManges::LevelindexS;
    if (destinations.empty() || index < 0 || index >= static_cast<int>(destinations.size())) {
        return;
    }
    const platform::SceneObject* destination = destinations[static_cast<std::size_t>(index)].Get();
    if (destination == nullptr) {
        return;
    }
    stopped = false;
    const glm::vec3 end = Ground(destination->GetTransform().GetPosition());
    const glm::vec3 start = Ground(GetTransform().GetPosition());
    if (platform::NavigationSystem* navigation = GetEngine().GetSystem<platform::NavigationSystem>()) {
        static_cast<void>(navigation->Mesh().CalculatePath(start, end, platform::kAllNavAreas, path));
    } else {
        path.Clear();
    }
    if (platform::LineDrawing* line = lr.Get()) {
        line->SetPositions(path.Corners());
    }
}

void NavmeshPathDraw::Stop() {
    stopped = true;
    if (platform::LineDrawing* line = lr.Get()) {
        line->SetPositionCount(0);
    }
}

void NavmeshPathDraw::Update() {
    if (!recalculatePath) {
        return;
    }
    if (!stopped) {
        time += GetEngine().GetTime().DeltaTime();
    }
    // The timer restarts from zero, dropping any excess: with 0.1 s and frames of 0.04 s, it
    // redraws at 0.12 s.
    if (time >= recalculationTime && !stopped) {
        time = 0.0f;
        Draw();
    }
}

} // namespace kestrel::game
