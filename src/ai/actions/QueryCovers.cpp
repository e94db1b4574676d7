/*
 * Finds the covers within Distance of the character and reports them all, the closest one and
 * their average position. The scene supplies overlapping colliders, and the world's cover registry
 * decides which of them are covers. Matches go into an array that State keeps for this node, so
 * the count n must always travel with it. Each update runs the query anew.
 */
#include "ai/actions/QueryCovers.h"

#include "ai/actions/ActionSupport.h"
#include "ai/runtime/State.h"
#include "ai/world/World.h"

#include <array>
#include <glm/geometric.hpp>

namespace kestrel::ai {

namespace {

// Names and types for the three values passed to Success, in the same order.
constexpr std::array<SuccessParameterAttribute, 3> kFound{{
    {.Name = "Array", .Type = ValueType::SceneObject, .IsArray = true},
    {.Name = "Closest", .Type = ValueType::SceneObject},
    {.Name = "Average Position", .Type = ValueType::Vector3},
}};
constexpr std::array<AllowAttribute, 4> kAllows{AllowMoveAttribute{}, AllowAimAttribute{}, AllowFireAttribute{},
                                                AllowCrouchAttribute{}};
// The least length of the node's scratch array.
constexpr int kReserved = 8;

} // namespace

const ClassDescriptor& QueryCovers::StaticClass() {
    static constexpr FieldDescriptor kFields[] = {
        ValueField("Distance", &QueryCovers::Distance, {.Types = actions::kFloatType}),
    };
    static constexpr ClassDescriptor kClass{.Name = "QueryCovers",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<QueryCovers>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Found"},
                                            .Failure = FailureAttribute{"None"},
                                            .SuccessParameters = kFound,
                                            .Allows = kAllows,
                                            .Folder = FolderAttribute{"Query"}};
    return kClass;
}

AIResult QueryCovers::Update(State& state, std::int32_t layer, ActionState& /*values*/) const {
    const World& world = state.World();
    const glm::vec3 origin = state.Actor()->Position();
    // Fills the scene's collider list; only its first count entries belong to this query.
    const int count = world.Scene->OverlapCovers(origin, state.Dereference(Distance).Float());

    // The node's own scratch array, grown in place so that the next query reuses it.
    const std::int32_t node = state.GetCurrentNode(layer);
    // Called for its effect on state.Arrays[node], which the next line uses; the returned value is
    // not needed.
    static_cast<void>(state.GetArray(node, kReserved));
    // Must be a reference: Value::Add may grow the array, and a copy would leave the node's slot
    // unchanged.
    ArrayRef& found = state.Arrays[node];
    // Number of elements in use. If an earlier query stored 5 covers and this one stores 2, n is 2
    // and the three older elements are not part of the result.
    std::int32_t n = 0;
    ObjectRef closest;
    float closestDistance = 0.0f;
    glm::vec3 sum{0.0f};
    for (int i = 0; i < count; ++i) {
        const ObjectRef& object = world.Scene->Colliders()[static_cast<std::size_t>(i)];
        // A collider in range with no registered cover is left out of the array, the closest and
        // the average alike.
        if (!world.Covers->GetCover(object)) {
            continue;
        }
        Value::Add(found, n, Value(object));
        const glm::vec3 position = world.Scene->GetPosition(*object.Get());
        const float distance = glm::distance(origin, position);
        // The first cover is taken whatever its distance, so the starting value 0 is never
        // compared. The strict comparison keeps the earlier one on a tie.
        if (!closest || distance < closestDistance) {
            closest = object;
            closestDistance = distance;
        }
        sum += position;
    }
    // The first accepted cover sets closest, so an unset one means n is 0. Leaving here also keeps
    // the average below from dividing by zero.
    if (!closest) {
        return AIResult::Failure();
    }
    // The average is taken over accepted covers, not over count: two at x = 2 and x = 4 sum to 6
    // and give x = 3, even if ten colliders overlapped.
    return AIResult::Success({Value(found, n, ValueType::SceneObject), Value(closest),
                              Value(sum / static_cast<float>(n), ValueType::Vector3)});
}

} // namespace kestrel::ai
