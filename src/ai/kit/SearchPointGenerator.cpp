/*
 * Builds the places a search visits from two sources: the ends and middles of covers, and the
 * corners where the navigation mesh bends around obstacles. Generate takes the cover points first,
 * because the mesh corners are dropped where a point already stands nearby and number their
 * neighbours as if appended after them. For the corners, the mesh polygons are reduced to closed
 * outlines, and runs of close right turns on an outline are merged into one corner each.
 * SourceHash digests the inputs of the same process, so that points baked earlier can be
 * recognised as out of date.
 */
#include "ai/kit/SearchPointGenerator.h"

#include "ai/kit/KitCover.h"
#include "platform/navigation/NavMesh.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <glm/geometric.hpp>
#include <unordered_map>
#include <unordered_set>

namespace kestrel::ai::kit {

namespace {

// How far inside an end of the standing line its point lies.
constexpr float kEndInset = 0.3f;

// The query works on the local copy of point and its own result is dropped, so callers get a
// position back in either case.
[[nodiscard]] glm::vec3 OnMesh(ai::AIUtil& queries, glm::vec3 point) {
    static_cast<void>(queries.GetClosestStandablePosition(point));
    return point;
}

// --- The mesh outline.

// A mesh vertex by its position, to the millimetre (polygons sharing an edge share its corners).
struct VertexKey {
    std::int64_t X, Y, Z;
    bool operator==(const VertexKey&) const = default;
};

// Equal keys give equal hashes, as the map requires; a collision costs only time, since the key
// comparison decides. The shifts make the result depend on the order of the coordinates.
struct VertexKeyHash {
    std::size_t operator()(const VertexKey& key) const noexcept {
        std::uint64_t hash = static_cast<std::uint64_t>(key.X) * 0x9E3779B97F4A7C15ull;
        hash ^= static_cast<std::uint64_t>(key.Y) + 0x7F4A7C159E3779B9ull + (hash << 6) + (hash >> 2);
        hash ^= static_cast<std::uint64_t>(key.Z) + 0x94D049BB133111EBull + (hash << 6) + (hash >> 2);
        return static_cast<std::size_t>(hash);
    }
};

// The key keeps the direction: 1 to 2 gives 0x100000002, while 2 to 1 gives 0x200000001. Going
// through 32-bit unsigned values keeps a sign from spreading into the upper half.
[[nodiscard]] std::uint64_t EdgeKey(int from, int to) noexcept {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(from)) << 32) | static_cast<std::uint32_t>(to);
}

// The closed outlines of the mesh, each a ring of vertex positions with the walkable side on its
// left (seen from above, x to the right and z up).
std::vector<std::vector<glm::vec3>> Outlines(const platform::NavMesh& mesh) {
    std::vector<glm::vec3> vertices;
    std::unordered_map<VertexKey, int, VertexKeyHash> ids;
    const auto idOf = [&](glm::vec3 position) {
        // Rounding absorbs small differences between polygons: x values of 1.1996 and 1.2004 both
        // become 1200 and share one id. The position seen first is the one kept.
        const VertexKey key{std::llround(position.x * 1000.0f), std::llround(position.y * 1000.0f),
                            std::llround(position.z * 1000.0f)};
        const auto [found, isNew] = ids.try_emplace(key, static_cast<int>(vertices.size()));
        if (isNew) {
            vertices.push_back(position);
        }
        return found->second;
    };
    // Every polygon's edges, each polygon turned counter-clockwise first.
    std::vector<std::pair<int, int>> edges;
    mesh.ForEachPolygon([&](std::span<const glm::vec3> corners, int /*area*/) {
        // The sign of this sum gives the winding on the ground plane: corners (0,0), (1,0), (1,1)
        // in x and z sum to 1, counter-clockwise, and the reverse order to -1.
        float twiceArea = 0.0f;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const glm::vec3 a = corners[i];
            const glm::vec3 b = corners[(i + 1) % corners.size()];
            twiceArea += a.x * b.z - b.x * a.z;
        }
        const std::size_t first = edges.size();
        for (std::size_t i = 0; i < corners.size(); ++i) {
            edges.emplace_back(idOf(corners[i]), idOf(corners[(i + 1) % corners.size()]));
        }
        // With all polygons wound alike, two neighbours run along their shared edge in opposite
        // directions, which is what the outline test below relies on.
        if (twiceArea < 0.0f) {
            for (std::size_t i = first; i < edges.size(); ++i) {
                std::swap(edges[i].first, edges[i].second);
            }
        }
    });
    // Holds the directed edges of all polygons, not just the inner ones; an edge is inner when its
    // reverse is found here too.
    std::unordered_set<std::uint64_t> inner;
    inner.reserve(edges.size());
    for (const auto& [from, to] : edges) {
        inner.insert(EdgeKey(from, to));
    }
    // An edge no other polygon runs back along is on the outline.
    std::vector<int> next(vertices.size(), -1);
    std::vector<int> starts;
    for (const auto& [from, to] : edges) {
        // Each vertex keeps a single way onward, the first found, so where outlines touch in a
        // vertex the other one loses its link there.
        if (!inner.contains(EdgeKey(to, from)) && next[static_cast<std::size_t>(from)] < 0) {
            next[static_cast<std::size_t>(from)] = to;
            starts.push_back(from);
        }
    }
    std::vector<std::vector<glm::vec3>> outlines;
    std::vector<bool> used(vertices.size(), false);
    for (const int start : starts) {
        if (used[static_cast<std::size_t>(start)]) {
            continue;
        }
        std::vector<glm::vec3> ring;
        int at = start;
        // Stops at a vertex without a way onward or at one already visited, so the walk ends even
        // when the chain does not lead back to its start.
        while (at >= 0 && !used[static_cast<std::size_t>(at)]) {
            used[static_cast<std::size_t>(at)] = true;
            ring.push_back(vertices[static_cast<std::size_t>(at)]);
            at = next[static_cast<std::size_t>(at)];
        }
        // Only rings that close on themselves: a broken one (where outlines touch) has no inside.
        if (at == start && ring.size() >= 3) {
            outlines.push_back(std::move(ring));
        }
    }
    return outlines;
}

// Drops the height, so that slopes and steps do not affect lengths, directions and turns along an
// outline.
[[nodiscard]] glm::vec3 Flat(glm::vec3 v) noexcept {
    return {v.x, 0.0f, v.z};
}

[[nodiscard]] glm::vec3 FlatDirection(glm::vec3 from, glm::vec3 to) noexcept {
    const glm::vec3 offset = Flat(to - from);
    const float length = glm::length(offset);
    // Points that nearly coincide on the ground give the zero vector instead of a division by
    // almost zero; addCorner tests for that.
    return length > 0.00001f ? offset / length : glm::vec3(0.0f);
}

// The signed turn at b on the way from a to c (negative: to the right, around an obstacle).
[[nodiscard]] float TurnAt(glm::vec3 a, glm::vec3 b, glm::vec3 c) noexcept {
    const glm::vec3 in = FlatDirection(a, b);
    const glm::vec3 out = FlatDirection(b, c);
    // Going along +x and then along -z, the cross term is -1 and the dot product 0, which gives
    // minus a quarter turn: a right turn. A zero direction on either side counts as no turn.
    return std::atan2(in.x * out.z - in.z * out.x, glm::dot(in, out));
}

// Without a mesh point within reach, the position is returned unchanged.
[[nodiscard]] glm::vec3 OnMesh(const platform::NavMesh& mesh, glm::vec3 point, float reach) {
    return mesh.ClosestPoint(point, reach).value_or(point);
}

// --- The source hash (FNV-1a over the bits of what the generator reads).

class Hasher {
public:
    // Takes the lowest byte first by shifting, so the result does not depend on the byte order of
    // the machine. The order of the Add calls is part of the hash.
    void Add(std::uint64_t value) noexcept {
        for (int i = 0; i < 8; ++i) {
            m_hash = (m_hash ^ ((value >> (8 * i)) & 0xFFu)) * 0x100000001B3ull;
        }
    }
    void Add(float value) noexcept { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
    void Add(glm::vec3 value) noexcept {
        Add(value.x);
        Add(value.y);
        Add(value.z);
    }
    [[nodiscard]] std::uint64_t Value() const noexcept { return m_hash; }

private:
    std::uint64_t m_hash = 0xCBF29CE484222325ull;
};

} // namespace

std::vector<SearchPoint> SearchPointGenerator::FromCovers(std::span<Cover* const> covers, ai::AIUtil& queries,
                                                          float coverOffset) {
    std::vector<const Cover*> used;
    for (const Cover* cover : covers) {
        // Covers without a box give no points; from here on, an index into used is also an index
        // into first.
        if (cover->Box() != nullptr) {
            used.push_back(cover);
        }
    }
    std::vector<SearchPoint> points;
    // Where each cover's points begin: its left end, then (tall covers) its middle, then its right end.
    std::vector<int> first;
    points.reserve(used.size() * 3);
    for (const Cover* cover : used) {
        const float bottom = cover->Bottom();
        const glm::vec3 forward = cover->Forward();
        const auto add = [&](glm::vec3 position, glm::vec3 approach) {
            SearchPoint point(OnMesh(queries, position), false);
            point.HasNormal = true;
            point.Normal = -forward;
            point.ApproachPosition = OnMesh(queries, approach);
            const int index = static_cast<int>(points.size());
            // Links the new point to the one before it, unless it is the cover's first. For a tall
            // cover starting at 5, points 5, 6 and 7 become a chain; the outer ends stay open for
            // the joining below.
            if (index > first.back()) {
                point.Left = index - 1;
                points.back().Right = index;
            }
            points.push_back(point);
        };
        // Has to come before the first add, which reads the last entry to know where this cover
        // begins.
        first.push_back(static_cast<int>(points.size()));
        const glm::vec3 leftOut = cover->LeftCorner(bottom, 0.0f) + cover->Left() * coverOffset;
        const glm::vec3 rightOut = cover->RightCorner(bottom, 0.0f) + cover->Right() * coverOffset;
        add(cover->LeftCorner(bottom, -kEndInset), leftOut);
        if (cover->IsTall()) {
            // Behind the middle of a wall nothing shows from the front: it is looked at from past an end.
            add((cover->LeftCorner(bottom, 0.0f) + cover->RightCorner(bottom, 0.0f)) * 0.5f, leftOut);
        }
        add(cover->RightCorner(bottom, -kEndInset), rightOut);
    }
    // Joined covers: an end's point is the neighbour of the adjacent cover's point at that end.
    for (std::size_t i = 0; i < used.size(); ++i) {
        const KitRef<ai::Cover> right = used[i]->RightAdjacent();
        // Compared as ai::Cover pointers, the type the adjacent reference holds. A neighbour that
        // is not among the used covers leaves the end unlinked.
        const auto found = std::find_if(used.begin(), used.end(), [&](const Cover* other) {
            return right && static_cast<const ai::Cover*>(other) == right.Get();
        });
        if (found == used.end()) {
            continue;
        }
        // The right end is the last point of its cover, one before the next cover's first. With
        // first = {0, 3} and five points, cover 0 joined to cover 1 links point 2 to point 3 in
        // both directions.
        const std::size_t mine = i + 1 < used.size() ? static_cast<std::size_t>(first[i + 1] - 1) : points.size() - 1;
        const auto theirs = static_cast<std::size_t>(first[static_cast<std::size_t>(found - used.begin())]);
        points[mine].Right = static_cast<int>(theirs);
        points[theirs].Left = static_cast<int>(mine);
    }
    return points;
}

std::vector<SearchPoint> SearchPointGenerator::FromNavMesh(const platform::NavMesh& mesh,
                                                           std::span<const SearchPoint> made, float coverOffset) {
    std::vector<SearchPoint> corners;
    // Checks the cover points and the corners accepted so far, from this outline and earlier ones,
    // so of two corners too close together the first wins.
    const auto isFree = [&](glm::vec3 position) {
        const auto near = [&](const SearchPoint& point) {
            return glm::distance(point.Position, position) < kCornerSpacing;
        };
        return std::none_of(made.begin(), made.end(), near) && std::none_of(corners.begin(), corners.end(), near);
    };
    // Neighbour indices count from the start of the combined list, so the result must be appended
    // directly after made.
    const int base = static_cast<int>(made.size());
    for (const std::vector<glm::vec3>& ring : Outlines(mesh)) {
        const std::size_t count = ring.size();
        // Indices wrap around the ring (callers keep them below 3 * count).
        const auto at = [&](std::size_t i) { return ring[i % count]; };
        float length = 0.0f;
        std::vector<float> turns(count);
        for (std::size_t i = 0; i < count; ++i) {
            length += glm::length(Flat(at(i + 1) - at(i)));
            // Adding count - 1 instead of subtracting 1 keeps the unsigned index from going below
            // zero at the first vertex.
            turns[i] = TurnAt(at(i + count - 1), at(i), at(i + 1));
        }
        if (length < kMinOutlineLength) {
            continue;
        }
        const auto isRight = [&](std::size_t i) { return turns[i % count] < -kStraightTurn; };
        // Two right turns belong to one run when their vertices are at most kCornerRunGap apart on
        // the ground, as along a bevelled or rounded corner.
        const auto joinsPrevious = [&](std::size_t i) {
            return isRight(i + count - 1) && glm::length(Flat(at(i) - at(i + count - 1))) <= kCornerRunGap;
        };
        // Start where no run of right turns is going on, so that no run wraps around the start.
        std::size_t start = 0;
        while (start < count && isRight(start) && joinsPrevious(start)) {
            ++start;
        }
        // Here each vertex continues the run of the one before, so the ring offers no place to
        // begin and gives no corners.
        if (start == count) {
            continue;
        }
        const int firstOfRing = static_cast<int>(corners.size());
        // The corner made of the run of right turns at ring positions [first, first + runLength).
        const auto addCorner = [&](std::size_t first, std::size_t runLength) {
            // The turns add up over the run: two of 45 degrees make one corner of 90 degrees,
            // placed at the average of its vertices.
            float turn = 0.0f;
            glm::vec3 sum(0.0f);
            for (std::size_t k = 0; k < runLength; ++k) {
                turn += turns[(first + k) % count];
                sum += at(first + k);
            }
            const glm::vec3 in = FlatDirection(at(first + count - 1), at(first));
            const glm::vec3 out = FlatDirection(at(first + runLength - 1), at(first + runLength));
            // The direction in minus the direction out points away from the obstacle: arriving
            // along +x and leaving along -z gives the diagonal between +x and +z, on the walkable
            // side.
            const glm::vec3 outward = FlatDirection(out, in);
            // Drops bends too slight in total, and runs that leave in the direction they arrived,
            // which have no outward side.
            if (turn > -kMinCornerTurn || glm::length(outward) == 0.0f) {
                return;
            }
            const glm::vec3 middle = sum / static_cast<float>(runLength);
            const glm::vec3 position = OnMesh(mesh, middle + outward * kCornerClearance, kCornerClearance * 2.0f);
            // Tested after the move onto the mesh, since that can bring two corners closer
            // together.
            if (!isFree(position)) {
                return;
            }
            SearchPoint point(position, false);
            point.HasNormal = true;
            point.Normal = outward;
            point.ApproachPosition = OnMesh(mesh, position + outward * coverOffset, coverOffset);
            corners.push_back(point);
        };
        std::size_t runStart = 0;
        std::size_t runLength = 0;
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t i = start + k;
            // A run ends at a vertex that does not turn right, or at one that does but lies too
            // far from the last. If 2, 3 and 6 turn right and only 2 and 3 are close, the corners
            // are 2 to 3 and 6 alone.
            if (runLength > 0 && (!isRight(i) || !joinsPrevious(i))) {
                addCorner(runStart, runLength);
                runLength = 0;
            }
            if (isRight(i)) {
                runStart = runLength == 0 ? i : runStart;
                ++runLength;
            }
        }
        // A run that reaches the end of the ring has no later vertex to close it.
        if (runLength > 0) {
            addCorner(runStart, runLength);
        }
        // The corners of one outline follow each other around it.
        const int lastOfRing = static_cast<int>(corners.size()) - 1;
        // A single corner gets no neighbours, as it would only link to itself. With base 10 and
        // corners 0 to 2, corner 0 gets Left 12 and Right 11, and corner 2 gets Right 10, closing
        // the circle.
        if (lastOfRing > firstOfRing) {
            for (int c = firstOfRing; c <= lastOfRing; ++c) {
                SearchPoint& corner = corners[static_cast<std::size_t>(c)];
                corner.Left = base + (c == firstOfRing ? lastOfRing : c - 1);
                corner.Right = base + (c == lastOfRing ? firstOfRing : c + 1);
            }
        }
    }
    return corners;
}

std::vector<SearchPoint> SearchPointGenerator::Generate(std::span<Cover* const> covers, ai::AIUtil& queries,
                                                        const platform::NavMesh* mesh, float coverOffset) {
    std::vector<SearchPoint> points = FromCovers(covers, queries, coverOffset);
    if (mesh != nullptr) {
        const std::vector<SearchPoint> corners = FromNavMesh(*mesh, points, coverOffset);
        points.insert(points.end(), corners.begin(), corners.end());
    }
    return points;
}

std::uint64_t SearchPointGenerator::SourceHash(std::span<Cover* const> covers, const platform::NavMesh* mesh,
                                               float coverOffset) {
    Hasher hash;
    // Hashing the rules version lets a change in how points are made invalidate baked files even
    // when the scene is unchanged.
    hash.Add(kRulesVersion);
    hash.Add(coverOffset);
    hash.Add(mesh != nullptr ? mesh->SourceHash() : 0u);
    for (const Cover* cover : covers) {
        // Skips the covers that FromCovers skips, so they add no corners or direction to the hash.
        if (cover->Box() == nullptr) {
            continue;
        }
        const float bottom = cover->Bottom();
        hash.Add(cover->LeftCorner(bottom, 0.0f));
        hash.Add(cover->RightCorner(bottom, 0.0f));
        hash.Add(cover->Forward());
        hash.Add(static_cast<std::uint64_t>(cover->IsTall()));
        const KitRef<ai::Cover> right = cover->RightAdjacent();
        const auto found = std::find_if(covers.begin(), covers.end(), [&](const Cover* other) {
            return right && static_cast<const ai::Cover*>(other) == right.Get();
        });
        // The neighbour goes in as its position in covers, because a pointer would differ from run
        // to run. No neighbour found gives covers.size(), which no cover has as its index.
        hash.Add(static_cast<std::uint64_t>(found - covers.begin()));
    }
    return hash.Value();
}

} // namespace kestrel::ai::kit
