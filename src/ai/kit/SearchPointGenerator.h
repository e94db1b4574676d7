#pragma once
// SearchPointGenerator: the level's search points, made from its covers and its navigation mesh.
//
// Covers. Each cover gives one point at each end of its standing line (0.3 inside, where a
// character hiding behind it would stand) and, when it is tall, one at the middle of the line
// (hidden from the front); all are open toward the standing side (Normal = -Forward), approached
// from the threat side by a point CoverOffset out past an end (the left one for the middle), and
// joined in order as neighbours (and to the adjacent cover's nearer point where the covers join).
// Points are moved onto the navigation mesh when it has a point within reach.
//
// The navigation mesh. Where the mesh's outline turns around an obstacle (a building's corner, the
// end of a wall) by kMinCornerTurn or more, someone standing along either face is out of sight
// from the other: a point stands there, kCornerClearance out from the outline, open away from the
// obstacle (Normal along the corner's outer bisector) and approached from CoverOffset farther out.
// Turns a few vertices long (the mesh rounds an obstacle's corners) count as one corner; outlines
// shorter than kMinOutlineLength (posts, small props) give none. The corners of one outline are
// neighbours in the order the outline runs. A corner closer than kCornerSpacing to a point already
// made (a cover's, or another corner's) is left out.
//
// The same scene data and mesh give the same points in the same order.

#include "ai/world/AIUtil.h"
#include "ai/world/SearchPoint.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kestrel::platform {
class NavMesh;
} // namespace kestrel::platform

namespace kestrel::ai::kit {

class Cover;

class SearchPointGenerator {
public:
    // Changes whenever the generator's rules change, so that baked points made by older rules are stale.
    static constexpr std::uint64_t kRulesVersion = 2;
    // [Units: radians] Least turn of the mesh outline that makes a corner (60 degrees).
    static constexpr float kMinCornerTurn = 1.0471976f;
    // [Units: radians] Vertices turning less than this (10 degrees) end a corner's run.
    static constexpr float kStraightTurn = 0.17453292f;
    // [Units: m] Vertices of one corner's run lie no farther apart than this.
    static constexpr float kCornerRunGap = 1.5f;
    // [Units: m] Outlines shorter than this give no corners.
    static constexpr float kMinOutlineLength = 8.0f;
    // [Units: m] How far out from the outline a corner's point stands.
    static constexpr float kCornerClearance = 0.5f;
    // [Units: m] A corner closer than this to a point already made is left out.
    static constexpr float kCornerSpacing = 2.0f;

    SearchPointGenerator() = delete;

    // The points of covers, in cover order, left end first, right end last; queries moves them onto the mesh.
    [[nodiscard]] static std::vector<SearchPoint> FromCovers(std::span<Cover* const> covers, ai::AIUtil& queries,
                                                             float coverOffset);
    // The corner points of the mesh outline, none closer than kCornerSpacing to a point of made;
    // their neighbour indices count from made.size() (the corners are meant to follow made).
    [[nodiscard]] static std::vector<SearchPoint> FromNavMesh(const platform::NavMesh& mesh,
                                                              std::span<const SearchPoint> made, float coverOffset);
    // The covers' points followed by the mesh's corners (none without a mesh).
    [[nodiscard]] static std::vector<SearchPoint> Generate(std::span<Cover* const> covers, ai::AIUtil& queries,
                                                           const platform::NavMesh* mesh, float coverOffset);
    // Identifies everything Generate reads — the covers' geometry and joins, the mesh's source and
    // the rules — so that points baked from other data can be told apart.
    [[nodiscard]] static std::uint64_t SourceHash(std::span<Cover* const> covers, const platform::NavMesh* mesh,
                                                  float coverOffset);
};

} // namespace kestrel::ai::kit
