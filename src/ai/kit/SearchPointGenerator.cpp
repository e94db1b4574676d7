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
    points.reserve(used.size() * 2);
    for (const Cover* cover : used) {
        const float bottom = cover->Bottom();
        const int left = static_cast<int>(points.size());
        for (const bool isLeft : {true, false}) {
            SearchPoint point(OnMesh(queries, isLeft ? cover->LeftCorner(bottom, -kEndInset)
                                                     : cover->RightCorner(bottom, -kEndInset)),
                              false);
            point.HasNormal = true;
            point.Normal = -cover->Forward();
            const glm::vec3 out = isLeft ? cover->Left() : cover->Right();
            point.ApproachPosition =
                OnMesh(queries, (isLeft ? cover->LeftCorner(bottom, 0.0f) : cover->RightCorner(bottom, 0.0f)) +
                                    out * coverOffset);
            points.push_back(point);
        }
        points[static_cast<std::size_t>(left)].Right = left + 1;
        points[static_cast<std::size_t>(left) + 1].Left = left;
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
        const std::size_t mine = i * 2 + 1;
        const auto theirs = static_cast<std::size_t>(found - used.begin()) * 2;
        points[mine].Right = static_cast<int>(theirs);
        points[theirs].Left = static_cast<int>(mine);
    }
    return points;
}

} // namespace kestrel::ai::kit
