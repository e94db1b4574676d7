#pragma once
// SearchPointGenerator: the level's search points, made from its covers when a scene loads. Each
// cover gives one point at each end of its standing line (0.3 inside, where a character hiding
// behind it would stand) and, when it is tall, one at the middle of the line (hidden from the
// front); all are open toward the standing side (Normal = -Forward), approached from the threat
// side by a point CoverOffset out past an end (the left one for the middle), and joined in order
// as neighbours (and to the adjacent cover's nearer point where the covers join). Points are moved
// onto the navigation mesh when it has a point within reach.

#include "ai/world/AIUtil.h"
#include "ai/world/SearchPoint.h"

#include <span>
#include <vector>

namespace kestrel::ai::kit {

class Cover;

class SearchPointGenerator {
public:
    SearchPointGenerator() = delete;

    // The points of covers, in cover order, left end first, right end last; queries moves them onto the mesh.
    [[nodiscard]] static std::vector<SearchPoint> FromCovers(std::span<Cover* const> covers, ai::AIUtil& queries,
                                                             float coverOffset);
};

} // namespace kestrel::ai::kit
