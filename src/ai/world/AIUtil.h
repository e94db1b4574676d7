#pragma once
// AIUtil: the kit's character, sight and navigation queries (the AI reaches those of its own
// engine through World.h). Pure interface plus the queries whose result is plain arithmetic;
// header-only, so the AI run time includes it without a link dependency on the kit.

#include "ai/model/KitEnums.h"
#include "ai/world/Actor.h"
#include "ai/world/IBaseActor.h"
#include "ai/world/KitRef.h"
#include "ai/world/NavigationPath.h"

#include <algorithm>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <span>

namespace kestrel::ai {

class AIUtil {
public:
    // Size of the shared result array of the character queries.
    static constexpr int kActorCapacity = 128;
    // Corners of a path that DistanceOf reads at most.
    static constexpr int kMaxPathCorners = 128;

    virtual ~AIUtil() = default;

    // The shared result array of the last character query; the caller reads elements 0 to count - 1
    // before making another query.
    [[nodiscard]] virtual std::span<const KitRef<IBaseActor>> Actors() const = 0;
    // Registered characters whose colliders lie within radius of position, except ignore; with
    // ignoreDead only the living ones. Writes them to Actors() and returns their count.
    virtual int FindActors(glm::vec3 position, float radius, bool ignoreDead, const IBaseActor* ignore) = 0;
    // The point target can be seen by actor: within maxDistance of its standing head point, within
    // half of fieldOfView of its head direction (horizontally), and closer horizontally than
    // obstacleObstructionDistance or not obstructed (IsObstructed with threshold 0.4).
    [[nodiscard]] virtual bool IsInSight(const Actor& actor, glm::vec3 target, float maxDistance, float fieldOfView,
                                         float obstacleObstructionDistance) = 0;
    // Static geometry (triggers ignored) cuts the line from origin to target at least threshold
    // short of target.
    [[nodiscard]] virtual bool IsObstructed(glm::vec3 origin, glm::vec3 target, float threshold) = 0;
    // The straight line between the points leaves the navigation mesh or is cut by its edge.
    [[nodiscard]] virtual bool IsNavigationBlocked(glm::vec3 origin, glm::vec3 target) = 0;
    // Replaces position with a navigation-mesh point within 3 of it and answers true; otherwise
    // leaves it and answers false.
    virtual bool GetClosestStandablePosition(glm::vec3& position) = 0;
    // Makes path when absent and fills it with a path between the standable points nearest to
    // source and target.
    virtual void Path(std::unique_ptr<NavigationPath>& path, glm::vec3 source, glm::vec3 target) = 0;

    // The living characters only.
    int FindActors(glm::vec3 position, float radius, const IBaseActor* ignore) {
        return FindActors(position, radius, true, ignore);
    }
    // The dead ones too.
    int FindActorsIncludingDead(glm::vec3 position, float radius, const IBaseActor* ignore) {
        return FindActors(position, radius, false, ignore);
    }

    // False when either is none; All: true; Friendly: equal sides; Enemy: different sides.
    [[nodiscard]] static bool CompareTeams(const IBaseActor* self, const IBaseActor* other, ActorTeam team) {
        if (self == nullptr || other == nullptr) {
            return false;
        }
        switch (team) {
        case ActorTeam::All:
            return true;
        case ActorTeam::Friendly:
            return self->Side() == other->Side();
        case ActorTeam::Enemy:
            return self->Side() != other->Side();
        }
        return false;
    }

    // Length of the path along its first kMaxPathCorners corners; 0 without a path or with fewer
    // than two corners.
    [[nodiscard]] static float DistanceOf(const NavigationPath* path) {
        if (path == nullptr) {
            return 0.0f;
        }
        const std::span<const glm::vec3> corners = path->Corners();
        const std::size_t count = std::min<std::size_t>(corners.size(), kMaxPathCorners);
        float length = 0.0f;
        for (std::size_t i = 1; i < count; ++i) {
            length += glm::distance(corners[i - 1], corners[i]);
        }
        return length;
    }

    // The stand-in of a world without a kit: finds nothing, sees nothing, nothing obstructs.
    [[nodiscard]] static AIUtil& None();

protected:
    AIUtil() = default;
    AIUtil(const AIUtil&) = default;
    AIUtil& operator=(const AIUtil&) = default;
};

namespace detail {

class NoAIUtil final : public AIUtil {
public:
    using AIUtil::FindActors;
    [[nodiscard]] std::span<const KitRef<IBaseActor>> Actors() const override { return {}; }
    int FindActors(glm::vec3, float, bool, const IBaseActor*) override { return 0; }
    bool IsInSight(const Actor&, glm::vec3, float, float, float) override { return false; }
    bool IsObstructed(glm::vec3, glm::vec3, float) override { return false; }
    bool IsNavigationBlocked(glm::vec3, glm::vec3) override { return false; }
    bool GetClosestStandablePosition(glm::vec3&) override { return false; }
    void Path(std::unique_ptr<NavigationPath>&, glm::vec3, glm::vec3) override {}
};

} // namespace detail

inline AIUtil& AIUtil::None() {
    static detail::NoAIUtil none;
    return none;
}

} // namespace kestrel::ai
