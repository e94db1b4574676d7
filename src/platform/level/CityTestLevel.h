#pragma once
// CityTestLevel: a generated city-sized level (a square ground slab with streets, buildings and
// crates) for tests, tools and benchmarks. The same seed gives the same level on every machine.
//
// Layout: a grid of square blocks separated by streets; each block holds a few buildings; crates
// stand in the streets, never wide enough to close one. Boxes[0] is the ground slab, its top at
// y = 0.

#include "platform/level/StaticBox.h"
#include "platform/navigation/NavMeshBuildInput.h"
#include "platform/physics/ColliderId.h"

#include <cstdint>
#include <vector>

namespace kestrel::platform {

class PhysicsWorld;

struct CityTestLevel {
    static constexpr float kBlockPitch = 30.0f;
    static constexpr float kStreetWidth = 10.0f;

    float Size = 300.0f;
    std::vector<StaticBox> Boxes;

    // [Limit: size >= kBlockPitch]
    [[nodiscard]] static CityTestLevel Generate(std::uint32_t seed = 1, float size = 300.0f, int cratesPerBlock = 1);

    // Adds every box as a static solid collider on layer; answers the ids in box order.
    std::vector<ColliderId> AddTo(PhysicsWorld& world, int layer) const;
    [[nodiscard]] NavMeshBuildInput NavInput() const;
};

} // namespace kestrel::platform
