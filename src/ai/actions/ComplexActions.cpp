/*
 * Steers the character around its waypoint list as a small state machine kept in the ActionState.
 * Enter clears the choice of point; the first Update picks the nearest one, and later updates
 * either count down a pause or move toward the current point. The list is fetched again each time,
 * so the stored index is checked against its present size before it is used.
 */
#include "ai/actions/ComplexActions.h"

#include "ai/actions/ActionSupport.h"
#include "ai/runtime/State.h"

#include <glm/geometric.hpp>

namespace kestrel::ai {

using namespace actions;

namespace {

// A point counts as reached within this distance.
constexpr float kReachedDistance = 0.65f;
// Pauses up to one frame at 60 frames per second are not waited for.
constexpr float kShortestPause = 1.0f / 60.0f;

// Needs at least one point, since the first is read unconditionally; Update returns early on an
// empty route. The comparison is strict, so of two equally near points the earlier one wins.
[[nodiscard]] std::int32_t NearestPoint(std::span<const platform::Waypoint> points, glm::vec3 position) {
    std::int32_t nearest = 0;
    float nearestDistance = glm::distance(points[0].Position, position);
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (const float distance = glm::distance(points[i].Position, position); distance < nearestDistance) {
            nearest = static_cast<std::int32_t>(i);
            nearestDistance = distance;
        }
    }
    return nearest;
}

} // namespace

const ClassDescriptor& FollowWaypoints::StaticClass() {
    static constexpr std::array kFields{ValueField("Facing", &FollowWaypoints::Facing, {.Types = kFacingTypes})};
    static constexpr ClassDescriptor kClass{.Name = "FollowWaypoints",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<FollowWaypoints>,
                                            .Fields = kFields,
                                            .Failure = FailureAttribute{"None"},
                                            .Allows = kAllowAFC,
                                            .Folder = FolderAttribute{"Complex"}};
    return kClass;
}

void FollowWaypoints::Enter(State& /*state*/, std::int32_t /*layer*/, ActionState& values) const {
    // An index of -1 makes the next Update choose the nearest point, so a character that re-enters
    // the node resumes from where it stands and not from its old point.
    values.Index = -1;
    values.IsWaiting = false;
}

AIResult FollowWaypoints::Update(State& state, std::int32_t /*layer*/, ActionState& values) const {
    Actor& actor = *state.Actor();
    const std::span<const platform::Waypoint> points = actor.Waypoints();
    if (points.empty()) {
        return AIResult::Failure();
    }
    const auto count = static_cast<std::int32_t>(points.size());
    // Wraps at the end of the route: with 3 points the order is 0, 1, 2, 0.
    const auto next = [count](std::int32_t index) { return index + 1 < count ? index + 1 : 0; };
    // If the route has shrunk below the stored index, the wait is dropped, because the pause
    // lookup below would read past the end. A new nearest point is then chosen further down.
    if (values.Index < 0 || values.Index >= count) {
        values.IsWaiting = false;
    }
    if (values.IsWaiting) {
        values.Time += state.DeltaTime();
        if (values.Time >= points[static_cast<std::size_t>(values.Index)].Pause) {
            values.Index = next(values.Index);
            values.IsWaiting = false;
            values.Time = 0.0f;
        }
        return AIResult::Hold(0.0f);
    }
    const glm::vec3 position = actor.Position();
    if (values.Index < 0 || values.Index >= count) {
        values.Index = NearestPoint(points, position);
    }
    if (const platform::Waypoint& point = points[static_cast<std::size_t>(values.Index)];
        glm::distance(point.Position, position) < kReachedDistance) {
        // A lone point counts as a stop even without a pause, because its successor is itself and
        // the character would otherwise keep being told to walk to where it already is.
        if (count == 1 || point.Pause > kShortestPause) {
            values.IsWaiting = true;
        } else {
            // Waiting stays false here, so the character heads for the next point in this same
            // update and does not stall for a frame.
            values.Index = next(values.Index);
        }
    }
    if (!values.IsWaiting) {
        // Looked up again because the index may have just advanced.
        const platform::Waypoint& point = points[static_cast<std::size_t>(values.Index)];
        const glm::vec3 toPoint = point.Position - position;
        // Height is dropped so that the facing direction stays level on slopes and stairs.
        ApplyFacing(state, actor, Facing, DirectionOf(glm::vec3(toPoint.x, 0.0f, toPoint.z)));
        actor.InputMoveTo(point.Position, point.Run ? 1.0f : 0.5f);
    }
    return AIResult::Hold(0.0f);
}

} // namespace kestrel::ai
