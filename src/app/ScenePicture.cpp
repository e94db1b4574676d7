/*
 * Collects where AI-controlled objects stand after frames, then turns those positions into a
 * top-down drawing. EndFrame adds to m_paths, and Write only reads it, so the paths cover the time
 * since sampling began. Colliders, mesh and search points are instead looked up when Write runs
 * and show that moment. Write first gathers path and search points to size the picture, then draws
 * each layer; a missing system or kit just leaves its layer out.
 */
#include "app/ScenePicture.h"

#include "ai/kit/AIController.h"
#include "ai/kit/ActorKit.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/debug/LevelDebugDraw.h"
#include "platform/debug/TopDownPicture.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kestrel::app {

namespace {

constexpr std::array<std::string_view, 5> kPathColours{"#d62728", "#2ca02c", "#ff7f0e", "#17becf", "#e377c2"};
constexpr std::string_view kSearchPointColour = "#8e44ad";
// Room around what the picture shows.
constexpr float kMargin = 15.0f;

} // namespace

void ScenePicture::EndFrame() {
    // The next sample counts from this frame, not from a fixed grid: with frames 0.1 s apart,
    // samples fall at 0, 0.3 and 0.6.
    const double now = m_engine->GetTime().GameTime();
    if (now < m_nextSample) {
        return;
    }
    m_nextSample = now + kSampleSeconds;
    std::vector<ai::AIController*> controllers;
    m_engine->FindAllComponents(controllers);
    for (const ai::AIController* controller : controllers) {
        const platform::SceneObject& object = controller->GetSceneObject();
        // Paths are keyed by name, so an object that reappears under a known name continues the
        // earlier path.
        auto found = std::find_if(m_paths.begin(), m_paths.end(),
                                  [&](const WalkedPath& path) { return path.Name == object.GetName(); });
        if (found == m_paths.end()) {
            m_paths.push_back({object.GetName(), {}});
            // push_back may move the vector's storage, so the iterator is taken afresh.
            found = m_paths.end() - 1;
        }
        found->Points.push_back(object.GetTransform().GetPosition());
    }
}

bool ScenePicture::Write(const std::string& path) const {
    std::vector<glm::vec3> shown;
    for (const WalkedPath& walked : m_paths) {
        shown.insert(shown.end(), walked.Points.begin(), walked.Points.end());
    }
    ai::kit::ActorKit* kit = ai::kit::ActorKit::Find(*m_engine);
    if (kit != nullptr) {
        for (const ai::SearchPoint& point : kit->SearchPoints().GeneratedPoints().Points) {
            shown.push_back(point.Position);
        }
    }
    // With no points at all, the picture covers 30 by 30 units around the origin.
    glm::vec3 low{-kMargin, 0.0f, -kMargin};
    glm::vec3 high{kMargin, 0.0f, kMargin};
    if (!shown.empty()) {
        // Starting from a real point keeps the origin out of the bounds: one point at x = 10 gives
        // x from -5 to 25.
        low = high = shown.front();
        for (const glm::vec3 point : shown) {
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
        low -= glm::vec3(kMargin);
        high += glm::vec3(kMargin);
    }
    platform::TopDownPicture picture(low.x, low.z, high.x, high.z);
    if (auto* physics = m_engine->GetSystem<platform::PhysicsSystem>()) {
        platform::DrawColliders(picture, physics->World());
    }
    if (auto* navigation = m_engine->GetSystem<platform::NavigationSystem>()) {
        platform::DrawNavMesh(picture, navigation->Mesh());
    }
    if (kit != nullptr) {
        for (const ai::SearchPoint& point : kit->SearchPoints().GeneratedPoints().Points) {
            picture.AddCircle(point.Position, 0.3f, kSearchPointColour, "none");
        }
    }
    for (std::size_t i = 0; i < m_paths.size(); ++i) {
        const WalkedPath& walked = m_paths[i];
        // Colours follow the order of first recording and repeat: the sixth path (i = 5) takes the
        // first colour again.
        const std::string_view colour = kPathColours[i % kPathColours.size()];
        picture.AddPolyline(walked.Points, colour);
        if (!walked.Points.empty()) {
            picture.AddLabel(walked.Points.front(), walked.Name, colour);
        }
    }
    picture.AddLabel({low.x + 1.0f, 0.0f, high.z - 1.0f},
                     "scene " + m_engine->GetActiveScene().GetName() + " - search points purple - walked paths");
    return picture.Write(path);
}

} // namespace kestrel::app
