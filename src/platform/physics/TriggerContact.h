#pragma once
// TriggerContact: one change or continuation of a contact that involves a trigger collider, as
// produced by PhysicsWorld::Step.

#include "platform/physics/ColliderId.h"

#include <cstdint>

namespace kestrel::platform {

enum class TriggerPhase : std::uint8_t { Begin = 0, Stay = 1, End = 2 };

struct TriggerContact {
    TriggerPhase Phase = TriggerPhase::Begin;
    // The pair in id order (A < B). Either may already be destroyed in an End.
    ColliderId A;
    ColliderId B;
    // The user data the colliders had when the contact was last seen; a destroyed collider's
    // value is only good for identity, never for dereferencing.
    void* UserA = nullptr;
    void* UserB = nullptr;
};

} // namespace kestrel::platform
