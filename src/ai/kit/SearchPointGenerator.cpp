#include "ai/kit/SearchPointGenerator.h"

#include "ai/kit/KitCover.h"

#include <algorithm>

namespace kestrel::ai::kit {

namespace {

// How far inside an end of the standing line its point lies.
constexpr float kEndInset = 0.3f;

[[nodiscard]] glm::vec3 OnMesh(ai::AIUtil& queries, glm::vec3 point) {
    static_cast<void>(queries.GetClosestStandablePosition(point));
    return point;
}

} // namespace

std::vector<SearchPoint> SearchPointGenerator::FromCovers(std::span<Cover* const> covers, ai::AIUtil& queries,
                                                          float coverOffset) {
    std::vector<const Cover*> used;
    for (const Cover* cover : covers) {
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
            if (index > first.back()) {
                point.Left = index - 1;
                points.back().Right = index;
            }
            points.push_back(point);
        };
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
        const auto found = std::find_if(used.begin(), used.end(), [&](const Cover* other) {
            return right && static_cast<const ai::Cover*>(other) == right.Get();
        });
        if (found == used.end()) {
            continue;
        }
        const std::size_t mine = i + 1 < used.size() ? static_cast<std::size_t>(first[i + 1] - 1) : points.size() - 1;
        const auto theirs = static_cast<std::size_t>(first[static_cast<std::size_t>(found - used.begin())]);
        points[mine].Right = static_cast<int>(theirs);
        points[theirs].Left = static_cast<int>(mine);
    }
    return points;
}

} // namespace kestrel::ai::kit
