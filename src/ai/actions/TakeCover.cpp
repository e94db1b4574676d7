/*
 * Walks a character to a cover and asks it to take that cover, looking everything up again on each
 * update. The cover, speed and standing point are therefore current even if the fields or the
 * character's position change. The scratch record holds only the attempt: HasStarted while the
 * character is at the point, and Time since it got there.
 */
#include "ai/actions/TakeCover.h"

#include "ai/actions/ActionSupport.h"
#include "ai/actions/MoveInputs.h"
#include "ai/runtime/State.h"
#include "ai/world/World.h"

#include <array>
#include <glm/geometric.hpp>

namespace kestrel::ai {

namespace {

// How close to the standing point the character asks to take the cover.
constexpr float kArrivalDistance = 0.7f;
// How long it may try at the point.
constexpr float kAttemptSeconds = 1.0f;
// Inset of the standing point from the cover's ends and from its face.
constexpr float kPointRadius = 0.1f;

} // namespace

const ClassDescriptor& TakeCover::StaticClass() {
    static constexpr FieldDescriptor kFields[] = {
        ValueField("Cover", &TakeCover::Cover, {.Types = actions::kSceneObjectType}),
        ValueField("Speed", &TakeCover::Speed, {.Types = actions::kSpeedType}),
        ValueField("Facing", &TakeCover::Facing, {.Types = actions::kFacingTypes}),
    };
    static constexpr ClassDescriptor kClass{.Name = "TakeCover",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<TakeCover>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Done"},
                                            .Failure = FailureAttribute{"Failed"},
                                            .Allows = actions::kAllowAFC,
                                            .Folder = FolderAttribute{"Cover"}};
    return kClass;
}

AIResult TakeCover::Update(State& state, std::int32_t /*layer*/, ActionState& values) const {
    Actor& actor = *state.Actor();
    const KitRef<ai::Cover> cover = state.World().Covers->GetCover(state.Dereference(Cover).SceneObject());
    if (!cover) {
        return AIResult::Failure();
    }
    const float speed = actions::SpeedOf(state, Speed);
    // This is the closest point to where the character is now, so it can shift along the cover
    // during the walk.
    const glm::vec3 target = cover->ClosestPointTo(actor.Position(), kPointRadius, kPointRadius);

    // Time grows only on updates after the arrival, which sets it to zero. With steps of 0.25 the
    // action fails on the fourth update after arriving.
    if (values.HasStarted) {
        values.Time += state.DeltaTime();
        if (values.Time >= kAttemptSeconds) {
            return AIResult::Failure();
        }
    }
    if (glm::distance(actor.Position(), target) < kArrivalDistance) {
        if (!values.HasStarted) {
            values.HasStarted = true;
            values.Time = 0.0f;
        }
        actor.InputTakeCover();
    } else {
        // Stepping out of range ends the attempt, so the next arrival gets a full second again.
        values.HasStarted = false;
    }
    if (actor.Cover() == cover) {
        return AIResult::Finish();
    }
    // Movement is requested at the standing point too, until the character is in the cover.
    actor.InputMoveTo(target, speed);
    actions::ApplyFacing(state, actor, Facing, actor.MoveDirection());
    return AIResult::Hold(0.0f);
}

} // namespace kestrel::ai
