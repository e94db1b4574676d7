#pragma once
// ColliderId: a generation-checked reference to a collider owned by a PhysicsWorld.
//
// The index names a slot; the generation changes every time the slot is reused, so an id kept
// after its collider was destroyed never resolves to the next occupant. Generation 0 is the null id.

#include <compare>
#include <cstdint>

namespace kestrel::platform {

struct ColliderId {
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;

    // True unless this is the null id; says nothing about whether the collider still exists
    // (ask the world: PhysicsWorld::IsAlive).
    [[nodiscard]] constexpr bool IsValid() const noexcept { return Generation != 0; }

    friend constexpr bool operator==(ColliderId, ColliderId) noexcept = default;
    friend constexpr auto operator<=>(ColliderId, ColliderId) noexcept = default;
};

} // namespace kestrel::platform
