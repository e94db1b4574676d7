/*
 * Draws the state of the AI characters for a person watching the scene. World geometry (cones and
 * the target line) goes into a SceneDrawList, while labels and the panel go straight to ImGui;
 * both do nothing while the view is off. Pick stores only an address, and Picked turns it back
 * into a controller by searching the current list, so the drawing methods ask Picked each time
 * instead of using the stored pointer. The small helpers above turn events, objects and nodes into
 * readable text with a fallback for each unknown.
 */
#include "frontend/AiView.h"

#include "ai/kit/AIController.h"
#include "ai/model/ActionNode.h"
#include "ai/model/Brain.h"
#include "ai/model/Layer.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

#include <array>
#include <cmath>
#include <fmt/format.h>
#include <imgui.h>

namespace kestrel::frontend {

namespace {

constexpr glm::vec4 kConeColor{1.0f, 0.85f, 0.2f, 1.0f};
constexpr glm::vec4 kPickedConeColor{1.0f, 0.3f, 1.0f, 1.0f};
constexpr glm::vec4 kTargetColor{1.0f, 0.1f, 0.1f, 1.0f};
constexpr float kEyeHeight = 1.6f;

constexpr std::array<const char*, 25> kEventNames{
    "Trigger",           "GetHit",           "HearEnemySound", "NewTarget",       "NoTarget",
    "NewTargetPosition", "Investigate",      "Search",         "TargetVisible",   "TargetInvisible",
    "TargetTooClose",    "HearFriendTarget", "Dead",           "SelfDead",        "TargetDead",
    "FriendDead",        "EnemyDead",        "Resurrected",    "SelfResurrected", "FriendResurrected",
    "EnemyResurrected",  "Spawned",          "SelfSpawned",    "FriendSpawned",   "EnemySpawned"};
// The names are looked up by the event's numeric value, so a new event needs its name at the same
// position; this check catches only a differing count.
static_assert(kEventNames.size() == static_cast<std::size_t>(ai::kAIEventCount));

std::string EventName(ai::AIEvent event) {
    const auto index = static_cast<std::size_t>(event);
    return index < kEventNames.size() ? kEventNames[index] : fmt::format("event {}", index);
}

std::string ObjectName(const ai::ObjectRef& ref) {
    const platform::Object* object = ref.Get();
    // The kind is checked first because the static_cast below does no check of its own.
    if (object == nullptr || object->Kind() != platform::ObjectKind::SceneObject) {
        return "none";
    }
    return static_cast<const platform::SceneObject*>(object)->GetName();
}

// Reserved ids are answered before the brain is asked, so they work with a null brain too. Node 7
// named "Patrol" gives "Patrol (7)"; without a name, an action or a brain it gives "node 7".
std::string NodeName(const ai::Brain* brain, std::int32_t node) {
    switch (node) {
    case ai::State::EntryID:
        return "entry";
    case ai::State::AnyID:
        return "any";
    case ai::State::ExitID:
        return "exit";
    case ai::State::FailID:
        return "fail";
    case 0:
        return "none";
    default:
        break;
    }
    const ai::ActionNode* action = brain != nullptr ? brain->GetAction(node) : nullptr;
    return action != nullptr && !action->Name.empty() ? fmt::format("{} ({})", action->Name, node)
                                                      : fmt::format("node {}", node);
}

glm::vec3 EyeOf(const ai::AIController& controller) {
    return controller.GetTransform().GetPosition() + glm::vec3(0.0f, kEyeHeight, 0.0f);
}

// Builds one closed line strip: the eye, the arc from left to right limit of the view, and the eye
// again. With 16 segments that is 17 arc points and 19 in all.
void AddCone(SceneDrawList& list, const ai::AIController& controller, const glm::vec4& color) {
    const glm::vec3 eye = EyeOf(controller);
    glm::vec3 forward = controller.GetTransform().Forward();
    forward.y = 0.0f;
    // The cone is drawn level. A character facing straight up or down has no horizontal direction
    // left to normalize, so the z axis stands in.
    forward = glm::dot(forward, forward) > 1e-6f ? glm::normalize(forward) : glm::vec3(0.0f, 0.0f, 1.0f);
    const float half = glm::radians(std::min(controller.FieldOfView, 360.0f) * 0.5f);
    Line cone;
    cone.Color = color;
    cone.Points.push_back(eye);
    for (int i = 0; i <= AiView::kConeSegments; ++i) {
        // For a field of view of 160 degrees half is 80, and the angle runs from -80 to 80 in
        // steps of 10.
        const float angle = -half + 2.0f * half * static_cast<float>(i) / AiView::kConeSegments;
        const glm::quat turn = glm::angleAxis(angle, glm::vec3(0.0f, 1.0f, 0.0f));
        cone.Points.push_back(eye + turn * forward * controller.ViewDistance);
    }
    cone.Points.push_back(eye);
    list.Lines.push_back(std::move(cone));
}

} // namespace

void AiView::Pick(platform::Engine& /*engine*/, const ViewCamera& camera, glm::vec2 pointer, glm::vec2 screenSize) {
    m_picked = nullptr;
    // The best distance starts at the radius and shrinks with each nearer character: 50 then 30
    // pixels away leaves the second picked. The comparison is strict, so exactly 60 pixels picks
    // nothing and a tie keeps the earlier one.
    float best = kPickRadius;
    for (const ai::AIController* controller : ai::AIController::All()) {
        const glm::vec3 centre = controller->GetTransform().GetPosition() + glm::vec3(0.0f, 0.9f, 0.0f);
        // Characters for which the camera gives no screen position cannot be picked.
        if (const auto screen = camera.ToScreen(centre, screenSize)) {
            const float distance = glm::length(*screen - pointer);
            if (distance < best) {
                best = distance;
                m_picked = controller;
            }
        }
    }
}

const ai::AIController* AiView::Picked(platform::Engine& /*engine*/) const {
    // A controller no longer in the list simply finds no match. A hidden one gives null as well,
    // but m_picked is kept, so the pick returns once it is shown again.
    for (const ai::AIController* controller : ai::AIController::All()) {
        if (controller == m_picked && controller->GetSceneObject().IsShownInHierarchy()) {
            return controller;
        }
    }
    return nullptr;
}

void AiView::AddToWorld(platform::Engine& engine, SceneDrawList& list) const {
    if (!m_on) {
        return;
    }
    const ai::AIController* picked = Picked(engine);
    for (const ai::AIController* controller : ai::AIController::All()) {
        if (controller->GetSceneObject().IsShownInHierarchy()) {
            AddCone(list, *controller, controller == picked ? kPickedConeColor : kConeColor);
        }
    }
    // The line needs a target that still exists, but it ends at the position the character
    // remembers, not at the target itself.
    if (picked != nullptr && picked->State.Target.Get() != nullptr) {
        list.Lines.push_back({{EyeOf(*picked), picked->State.TargetPosition}, kTargetColor});
    }
}

std::vector<std::string> AiView::Describe(const ai::AIController& controller) {
    const ai::State& state = controller.State;
    const ai::Brain* brain = state.Brain();
    std::vector<std::string> lines;
    lines.push_back(controller.GetSceneObject().GetName());
    lines.push_back(
        fmt::format("target: {} ({})", ObjectName(state.Target), state.IsTargetVisible ? "visible" : "not visible"));
    lines.push_back(fmt::format("last known position: {:.1f} {:.1f} {:.1f}", state.TargetPosition.x,
                                state.TargetPosition.y, state.TargetPosition.z));
    for (std::size_t i = 0; i < state.Layers.size(); ++i) {
        // Layers of the state and of the brain are matched by index; a layer without a name, or
        // without a brain to ask, is shown by its number.
        const ai::Layer* layer = brain != nullptr ? brain->GetLayer(static_cast<int>(i)) : nullptr;
        const std::string layerName = layer != nullptr && !layer->Name.empty() ? layer->Name : fmt::format("{}", i);
        lines.push_back(fmt::format("layer {}: {}", layerName, NodeName(brain, state.Layers[i].CurrentNode)));
        std::string events;
        // Current events come first and future ones follow in the same list, with no mark between
        // them.
        for (const ai::SharedEvent& event : state.Layers[i].CurrentEvents) {
            events += (events.empty() ? "" : ", ") + EventName(event->Type);
        }
        for (const ai::SharedEvent& event : state.Layers[i].FutureEvents) {
            events += (events.empty() ? "" : ", ") + EventName(event->Type);
        }
        lines.push_back("  events: " + (events.empty() ? std::string("none") : events));
    }
    return lines;
}

void AiView::DrawOverlay(platform::Engine& engine, const ViewCamera& camera, glm::vec2 screenSize) const {
    if (!m_on) {
        return;
    }
    ImDrawList& draw = *ImGui::GetBackgroundDrawList();
    for (const ai::AIController* controller : ai::AIController::All()) {
        // The check for layers also protects front() below, which needs at least one.
        if (!controller->GetSceneObject().IsShownInHierarchy() || controller->State.Layers.empty()) {
            continue;
        }
        const glm::vec3 head = controller->GetTransform().GetPosition() + glm::vec3(0.0f, 2.2f, 0.0f);
        if (const auto screen = camera.ToScreen(head, screenSize)) {
            const std::string label = NodeName(controller->State.Brain(), controller->State.Layers.front().CurrentNode);
            draw.AddText(ImVec2(screen->x, screen->y), IM_COL32(255, 255, 255, 255), label.c_str());
        }
    }
    // The position is applied only the first time, so the window can be dragged elsewhere
    // afterwards.
    ImGui::SetNextWindowPos(ImVec2(10.0f, 10.0f), ImGuiCond_Once);
    ImGui::SetNextWindowBgAlpha(0.8f);
    ImGui::Begin("AI view (F3)", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    // Until one is picked, the first character speaks.
    const ai::AIController* shown = Picked(engine);
    if (shown == nullptr && !ai::AIController::All().empty()) {
        shown = ai::AIController::All().front();
        ImGui::TextUnformatted("(click a character to pick it)");
    }
    if (shown != nullptr) {
        for (const std::string& line : Describe(*shown)) {
            // Unformatted output matters here, since a percent sign in a scene or node name must
            // not be read as a format.
            ImGui::TextUnformatted(line.c_str());
        }
    } else {
        ImGui::TextUnformatted("No AI characters here.");
    }
    // Begin needs its End whatever was written between them, so no path may return in the middle.
    ImGui::End();
}

} // namespace kestrel::frontend
