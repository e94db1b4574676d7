#pragma once
// ActionState and ExtensionState: the per-character, per-node scratch records of actions and
// extensions. Actions and extensions are shared by every character running a brain, so whatever
// changes while they run lives here. The run time zeroes the record when the node is entered and
// hands it to every call by reference.
//
// ApproachCover, SearchState and Waypoints are plain handles to engine objects (cover object,
// search behaviour state, waypoint list component) so this record compiles without the kit; the
// actions that own them cast to the concrete type with Ref::As.

#include "platform/core/Object.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace kestrel::ai {

struct ActionState {
    glm::vec3 Position{0.0f};
    float Angle = 0.0f;
    float Covered = 0.0f;
    float Time = 0.0f;
    std::int32_t Index = 0;
    std::int32_t Count = 0;
    std::int32_t Count2 = 0;
    bool HasStarted = false;
    bool IsRunning = false;
    bool IsSearching = false;
    bool IsThrowing = false;
    bool IsInvalid = false;
    bool IsWaiting = false;
    glm::vec3 ApproachPosition{0.0f};
    platform::Ref<platform::Object> ApproachCover;
    platform::Ref<platform::Object> SearchState;
    platform::Ref<platform::Object> Waypoints;
};

struct ExtensionState {
    float Time = 0.0f;
    std::int32_t Count = 0;
};

} // namespace kestrel::ai
