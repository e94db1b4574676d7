#pragma once
// CityLevel: puts the generated city test level into a scene at creation — one hidden-at-creation
// child object per box of the level (ground slab, buildings, crates) with a solid box collider on
// the default layer, so that characters stand on it and sight lines are cut by it. The same seed
// gives the same level. The level carries no navigation mesh of its own.
//
// Scene data: "seed", "size", "cratesPerBlock" (CityTestLevel::Generate).

#include "platform/core/Component.h"

#include <string_view>

namespace kestrel::app {

class CityLevel final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "CityLevel";

    int seed = 1;
    // [Units: m] [Limit: >= 30]
    float size = 300.0f;
    int cratesPerBlock = 1;

protected:
    void AtCreation() override;
};

} // namespace kestrel::app
