#pragma once
// Waypoints: the patrol route authored on a character. Scene data: "Points" (a list of Waypoint).

#include "platform/core/Component.h"
#include "platform/kit/Waypoint.h"

#include <string_view>
#include <vector>

namespace kestrel::platform {

class Waypoints final : public Component {
public:
    static constexpr std::string_view kTypeName = "Waypoints";

    std::vector<Waypoint> Points;
};

} // namespace kestrel::platform
