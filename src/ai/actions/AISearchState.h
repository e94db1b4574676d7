#pragma once
// AISearchState: one character's memory of a search — its own copy of the level's search points,
// the blocks still to search, the block and the point under investigation, the places visited,
// and the timers that pace its decisions and glances. Made on the character's first search (kept in
// Actor::SearchStateSlot) and restarted by every Search node from the level's points. The Search
// action drives it; the operations below are its steps.
//
// Blocks come from a pool over the character's points and go back to it at the next start, so
// searches after the first allocate no blocks.

#include "ai/world/Actor.h"
#include "ai/world/SearchBlockCache.h"
#include "ai/world/SearchPoint.h"
#include "ai/world/SearchPointData.h"
#include "platform/core/Object.h"

#include <glm/vec3.hpp>
#include <vector>

namespace kestrel::ai {

class State;

// A decision that changes at most once per threshold seconds.
struct SustainedBool {
    bool Value = false;
    float Timer = 0.0f;

    void Set(bool value, float dt, float threshold);
};

class AISearchState final : public platform::Object {
public:
    // Settings shared by every character.
    static constexpr float CoverOffset = 2.0f;
    static constexpr float BlockThreshold = 3.0f;
    static constexpr float BlockCenterThreshold = 6.0f;
    static constexpr float VerifyDistance = 16.0f;
    static constexpr float MaxDistance = 10000.0f;

    AISearchState() : platform::Object(platform::ObjectKind::Other), _blockCache(_points) {}

    SustainedBool _shouldAim;
    SustainedBool _shouldMove;
    SustainedBool _shouldRun;
    bool _hasSearchDirection = false;
    bool _hasPreviousBlockPosition = false;
    glm::vec3 _searchDirection{0.0f};
    glm::vec3 _previousBlockPosition{0.0f};
    glm::vec3 _searchPosition{0.0f};
    bool _hasPoint = false;
    int _pointIndex = 0;
    SearchPoint _point;
    float _lookAtPointTimer = 0.0f;
    bool _hasSeenThePoint = false;
    bool _hasPreviousPoint = false;
    int _previousPointIndex = 0;
    bool _isSearching = false;
    bool _hasApproached = false;
    SearchPointData _points;
    // The block being searched (one of _investigatedBlocks), none when no block is taken.
    SearchBlock* _block = nullptr;
    SearchBlockCache _blockCache;
    std::vector<SearchBlock*> _investigatedBlocks;
    std::vector<SearchBlock*> _blocks;
    std::vector<InvestigatedPoint> _investigated;
    float _timeOfReset = 0.0f;
    float _checkWait = 0.0f;

    // --- Operations of the search (the character is the actor passed in).
    void ClearSearchHistory(const World& world);
    void startSearch(const World& world);
    void MarkInvestigatedInRegion(glm::vec3 position, float radius);
    int addPoint(const World& world, SearchPoint point);
    void setPoint(const Actor& actor, int index, float walkDistance);
    void finishInvestigatingThePoint(const World& world);
    bool findBestPoint(const Actor& actor, const SearchBlock& block, int& pointIndex, float& pointValue) const;
    [[nodiscard]] float investigationDistance(const Actor& actor, const SearchPoint& point) const;
    [[nodiscard]] bool canBeInvestigated(const Actor& actor, const SearchPoint& point, float verifyDistance,
                                         float verifyHeight, float fieldOfView) const;
    void glimpse(const Actor& actor, SearchBlock& block, float verifyDistance, float verifyHeight, float fieldOfView);
    [[nodiscard]] bool shouldAim(const Actor& actor, float aimDistance) const;
    [[nodiscard]] bool shouldMove(const Actor& actor, float distance, float verifyHeight) const;
    [[nodiscard]] bool shouldRun(const Actor& actor, float walkDistance) const;
    [[nodiscard]] bool shouldApproach(const Actor& actor, const SearchPoint& point) const;
    bool aim(Actor& actor, float verifyHeight);
    void lookForward(Actor& actor, float verifyHeight);
    void walk(Actor& actor);
    void run(Actor& actor);

    // The block _block is (a taken block), or an empty one.
    [[nodiscard]] bool IsBlockEmpty() const noexcept { return _block == nullptr || _block->Empty(); }

private:
    // Blocks of _blocks go back to the pool.
    void GiveBackBlocks();
};

} // namespace kestrel::ai
