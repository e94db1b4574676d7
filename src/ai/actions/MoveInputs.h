#pragma once
// MoveInputs: the two conventions every moving action follows — a Speed input read as a movement
// magnitude, and a Facing input that turns the character along a direction while it moves.

#include "ai/actions/ActionFieldTypes.h"
#include "ai/model/AIResult.h"
#include "ai/model/ActionState.h"
#include "ai/model/AttachmentField.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"
#include "ai/world/Actor.h"

#include <glm/vec3.hpp>
#include <span>
#include <string_view>

namespace kestrel::ai {

class State;

class MoveInputs {
public:
    // Movement magnitudes of the three speeds.
    static constexpr float kWalk = 0.5f;
    static constexpr float kRun = 1.0f;
    static constexpr float kSprint = 2.0f;
    // How far along the facing direction the character looks.
    static constexpr float kFacingReach = 100.0f;

    MoveInputs() = delete;

    // 0.5 for Walk, 2 for Sprint, 1 for anything else.
    [[nodiscard]] static float Speed(State& state, const Value& speed);
    // When facing yields a direction (forward being the action's own movement direction), makes
    // the character look along it; otherwise leaves its look alone.
    static void Face(State& state, Actor& actor, const Value& facing, glm::vec3 forward);
    // The unit vector from from to to; zero when they lie within 0.00001.
    [[nodiscard]] static glm::vec3 Direction(glm::vec3 from, glm::vec3 to);
    // The point is reached: heights within 1 and closer than 0.3 horizontally.
    [[nodiscard]] static bool IsAt(glm::vec3 position, glm::vec3 point);
    // One update of a straight move along direction (unit or zero): counts the character's
    // displacement since values.Position along it into values.Covered, remembers the position,
    // faces (forward = direction) and moves at speed; finishes once Covered reaches distance, else
    // holds (may hold).
    [[nodiscard]] static AIResult Step(State& state, ActionState& values, glm::vec3 direction, const Value& speed,
                                       float distance, const Value& facing);

    // How many random points a random move draws at most.
    static constexpr int kRandomAttempts = 32;
    // A random point around origin: a whole compass degree from 0 to 359 and a distance uniform in
    // [minDistance, maxDistance], drawn in that order from the engine's seeded random numbers.
    [[nodiscard]] static glm::vec3 RandomPointAround(State& state, glm::vec3 origin, float minDistance,
                                                     float maxDistance);

    // The descriptor of a moving action: success "Done", aim, fire and crouch extensions, the
    // "Move" folder.
    template <class T>
    [[nodiscard]] static constexpr ClassDescriptor Class(std::string_view name,
                                                         std::span<const FieldDescriptor> fields) {
        return {.Name = name,
                .Kind = AttachmentKind::Action,
                .Create = &CreateAttachment<T>,
                .Fields = fields,
                .Success = SuccessAttribute{"Done"},
                .Allows = fieldtypes::kAimFireCrouch,
                .Folder = FolderAttribute{"Move"}};
    }
};

} // namespace kestrel::ai
