#pragma once
// MoveInputs: what the movement and cover actions share beyond the speed and facing conventions
// (ActionSupport): arriving at a point, a straight move over a distance, random points around an
// origin, and the descriptor of a moving action.

#include "ai/actions/ActionSupport.h"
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
    MoveInputs() = delete;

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
                .Allows = actions::kAllowAFC,
                .Folder = FolderAttribute{"Move"}};
    }
};

} // namespace kestrel::ai
