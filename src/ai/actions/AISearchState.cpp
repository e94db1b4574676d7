/*
 * Carries out the steps of one character's search over its private copy of the level's points.
 * startSearch refills the points and blocks, findBestPoint scores the points of a block, setPoint
 * makes one current, and finishInvestigatingThePoint records it as visited. In between, the
 * should... tests, aim, walk and run turn the current point into character input, while glimpse
 * ticks off other points that come into view. Points are named by two kinds of index, a place in
 * _points and a place within a block, and callers must convert between them. Blocks are borrowed
 * from _blockCache, so a list of them is given back before it is cleared.
 */
#include "ai/actions/AISearchState.h"

#include "ai/actions/ActionSupport.h"
#include "ai/world/World.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace kestrel::ai {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// Within this of a point's open side (or of a point without a normal) it is verified close up.
constexpr float kOpenSideReach = 1.5f;
constexpr float kClosedSideReach = 0.5f;
// A point that requires reaching counts within this.
constexpr float kReachDistance = 0.5f;
// The approach position counts as passed within this.
constexpr float kApproachReached = 0.3f;

// Close-up reach of point for a character at position.
[[nodiscard]] float Reach(glm::vec3 position, const SearchPoint& point) {
    // A positive dot product puts the character on the side the normal points to. With normal
    // (0,0,1) and the point at the origin, a character at z = 1 gets the long reach of 1.5 and one
    // at z = -1 only 0.5; standing exactly in the plane counts as the closed side.
    return !point.HasNormal || glm::dot(position - point.Position, point.Normal) > 0.0f ? kOpenSideReach
                                                                                        : kClosedSideReach;
}

} // namespace

// Only the value passed on the call that completes the interval is kept; those in between are
// dropped. The remainder carries over, so with threshold 0.5 a Timer of 0.45 and dt of 0.1 leave
// 0.05 towards the next interval. The threshold must be above zero, since fmod by zero gives NaN
// and no later comparison would succeed.
void SustainedBool::Set(bool value, float dt, float threshold) {
    Timer += dt;
    if (Timer >= threshold) {
        Timer = std::fmod(Timer, threshold);
        Value = value;
    }
}

void AISearchState::GiveBackBlocks() {
    for (SearchBlock* block : _blocks) {
        _blockCache.Give(*block);
    }
    _blocks.clear();
}

// Forgets the visited places and the waiting blocks but leaves _points and _investigatedBlocks
// alone; the taken blocks go back to the pool only in startSearch.
void AISearchState::ClearSearchHistory(const World& world) {
    _timeOfReset = world.Search->LevelTime();
    _investigated.clear();
    // Untaken blocks return to the pool here: dropped, they would make a restarted search grow it.
    GiveBackBlocks();
    _block = nullptr;
}

void AISearchState::startSearch(const World& world) {
    _isSearching = true;
    _hasPoint = false;
    GiveBackBlocks();
    ClearSearchHistory(world);
    // ClearSearchHistory has already reset _block, which points at one of these blocks, so nothing
    // here still refers to a block once it is back in the pool.
    for (SearchBlock* block : _investigatedBlocks) {
        _blockCache.Give(*block);
    }
    _investigatedBlocks.clear();
    // The previous index refers to the old list of points; kept across the refill below, it would
    // make findBestPoint read the neighbours of an unrelated point.
    _hasPreviousPoint = false;
    world.Search->GeneratedPoints().WriteTo(_points);
    // The level's blocks are shared, and a search changes its blocks as it goes, so each one is
    // copied into a block of the character's own pool.
    for (const SearchBlock& generated : world.Search->GeneratedBlocks()) {
        SearchBlock& block = _blockCache.Take();
        generated.WriteTo(block);
        _blocks.push_back(&block);
    }
}

// Covers only the blocks still waiting in _blocks; the block being searched is not touched, and
// nothing is added to _investigated.
void AISearchState::MarkInvestigatedInRegion(glm::vec3 position, float radius) {
    for (SearchBlock* block : _blocks) {
        // Runs from the last point down so that taking point i out of the block cannot shift the
        // ones still to be visited.
        for (int i = block->Count() - 1; i >= 0; --i) {
            if (glm::distance(block->Get(i).Position, position) < radius) {
                block->Investigate(i);
            }
        }
    }
}

// Stores the point and files it under the first block that is close enough, trying the block being
// searched before the waiting ones, and opens a new block when none fits. The result is an index
// into _points, the kind setPoint expects.
int AISearchState::addPoint(const World& world, SearchPoint point) {
    // Visibility is measured before Add, because the stored entry is the one later distance checks
    // read; whatever value the caller put there is replaced.
    point.Visibility = world.Search->ViewDistanceAt(point.Position, VerifyDistance, false);
    const int index = _points.Add(point);
    if (!IsBlockEmpty() && _block->IsClose(point, BlockThreshold, BlockCenterThreshold)) {
        _block->Add(index);
        return index;
    }
    for (SearchBlock* block : _blocks) {
        if (block->IsClose(point, BlockThreshold, BlockCenterThreshold)) {
            block->Add(index);
            return index;
        }
    }
    SearchBlock& block = _blockCache.Take();
    block.Add(index);
    _blocks.push_back(&block);
    return index;
}

// index must be a valid place in _points. findBestPoint reports a place within its block, so that
// result has to go through the block's Indices first.
void AISearchState::setPoint(const Actor& actor, int index, float /*walkDistance*/) {
    _pointIndex = index;
    // The point becomes the previous one as soon as it is chosen, so the next findBestPoint can
    // favour its left and right neighbours.
    _previousPointIndex = index;
    _point = _points.Points[static_cast<std::size_t>(index)];
    _hasPoint = true;
    _hasPreviousPoint = true;
    _hasSearchDirection = true;
    _searchPosition = _point.Position;
    _searchDirection = actions::DirectionOf(_point.Position - actor.Position());
    _hasApproached = !shouldApproach(actor, _point);
}

void AISearchState::finishInvestigatingThePoint(const World& world) {
    _hasPoint = false;
    _investigated.push_back({_point.Position, world.Search->LevelTime()});
}

// Scores fall into two bands: a neighbour of the previous point gets minus its distance, other
// points a positive cost. The outputs are written even on failure, as -1 and 0, and pointIndex
// counts within the block, not in _points.
bool AISearchState::findBestPoint(const Actor& actor, const SearchBlock& block, int& pointIndex,
                                  float& pointValue) const {
    int left = -1;
    int right = -1;
    if (_hasPreviousPoint) {
        const SearchPoint& previous = _points.Points[static_cast<std::size_t>(_previousPointIndex)];
        left = previous.Left;
        right = previous.Right;
    }
    pointIndex = -1;
    pointValue = 0.0f;
    for (int k = 0; k < block.Count(); ++k) {
        const int global = block.Indices[static_cast<std::size_t>(k)];
        const SearchPoint& point = block.Get(k);
        const float d = glm::distance(point.Position, _searchPosition);
        float score = 0.0f;
        if (_hasPreviousPoint && (global == left || global == right)) {
            score = -d;
        } else {
            // A candidate lying on the search position would divide zero by zero, and the NaN
            // would spread into its score. For a unit w the factor below runs from 1 when u points
            // along w to 2 when it points the opposite way, so a distance of 4 costs between 4 and
            // 8.
            const glm::vec3 u = d > 0.0f ? (_searchPosition - point.Position) / d : glm::vec3(0.0f);
            const glm::vec3 w = _hasSearchDirection ? _searchDirection : actor.HeadDirection();
            score = d * (1.5f - 0.5f * glm::dot(u, w));
        }
        // Among positive scores the smaller wins, a negative one beats a positive one, and among
        // negatives the one nearer zero wins. Scores of 9, 6, -4 and -2 seen in that order each
        // replace the one before, leaving the neighbour 2 away.
        const bool replaces = pointIndex < 0 || (score > 0.0f && pointValue > 0.0f && score < pointValue) ||
                              (score < 0.0f && pointValue > 0.0f) ||
                              (score < 0.0f && pointValue < 0.0f && score > pointValue);
        if (replaces) {
            pointIndex = k;
            pointValue = score;
        }
    }
    return pointIndex >= 0;
}

float AISearchState::investigationDistance(const Actor& actor, const SearchPoint& point) const {
    // The point's visibility is capped at VerifyDistance, then raised to the close-up reach: 30
    // becomes 16, 10 stays 10, and 0.2 from the closed side becomes 0.5.
    return std::max(std::min(point.Visibility, VerifyDistance), Reach(actor.Position(), point));
}

bool AISearchState::canBeInvestigated(const Actor& actor, const SearchPoint& point, float verifyDistance,
                                      float verifyHeight, float fieldOfView) const {
    const float distance = glm::distance(actor.Position(), point.Position);
    const float reach = Reach(actor.Position(), point);
    // Inside the close-up reach the sight query is skipped, so a point at the character's feet
    // counts without being looked at.
    if (distance >= reach && !actor.World().Queries->IsInSight(
                                 actor, point.Position + kUp * verifyHeight,
                                 std::max(std::min(point.Visibility, verifyDistance), reach), fieldOfView, 1.0f)) {
        return false;
    }
    // Sight alone does not settle a point that requires reaching: seen from 5 away it still fails
    // until the character is within 0.5.
    return !point.RequiresReaching || distance < kReachDistance;
}

void AISearchState::glimpse(const Actor& actor, SearchBlock& block, float verifyDistance, float verifyHeight,
                            float fieldOfView) {
    const float levelTime = actor.World().Search->LevelTime();
    for (int k = block.Count() - 1; k >= 0; --k) {
        const SearchPoint& point = block.Get(k);
        // The current point, and others within 0.5 of it, are left for the regular investigation,
        // which ends in finishInvestigatingThePoint.
        if (glm::distance(point.Position, _point.Position) < 0.5f) {
            continue;
        }
        if (canBeInvestigated(actor, point, verifyDistance, verifyHeight, fieldOfView)) {
            // Recorded before Investigate, while k still names this point in the block.
            _investigated.push_back({point.Position, levelTime});
            block.Investigate(k);
        }
    }
}

bool AISearchState::shouldAim(const Actor& actor, float aimDistance) const {
    return glm::distance(actor.Position(), _point.Position) < aimDistance;
}

bool AISearchState::shouldMove(const Actor& actor, float distance, float verifyHeight) const {
    // Being near is not enough to stop: a point on the floor above can be within distance yet more
    // than 1.5 higher, and a wall can stand in between. The obstruction query comes last, so it
    // runs only when the two cheaper tests have not already decided.
    return glm::distance(actor.Position(), _point.Position) > distance ||
           std::abs(actor.Position().y - _point.Position.y) > 1.5f ||
           actor.World().Queries->IsObstructed(actor.StandingTopPosition(), _point.Position + kUp * verifyHeight, 0.4f);
}

bool AISearchState::shouldRun(const Actor& actor, float walkDistance) const {
    // Measures the path left to walk, not the straight line, so a point just behind a long wall
    // can still be worth running to.
    return actor.MovePathLength() > walkDistance;
}

bool AISearchState::shouldApproach(const Actor& actor, const SearchPoint& point) const {
    // Here the vector runs from the character to the point, the reverse of Reach, so a positive
    // dot means the character is behind the point and should go round by its approach position.
    // With normal (0,0,1), a point at z = 0 and a character at z = -2 the dot is 2.
    return glm::dot(point.Normal, point.Position - actor.Position()) > 0.0f &&
           glm::distance(actor.Position(), point.ApproachPosition) > kApproachReached;
}

// Returns whether the aim went to the point itself. When something blocks the view from 1 or more
// away, the character aims along its movement instead, as far ahead as the point is distant and at
// the point's height.
bool AISearchState::aim(Actor& actor, float verifyHeight) {
    const float distance = glm::distance(actor.Position(), _point.Position);
    glm::vec3 target = _point.Position;
    bool isClear = true;
    if (distance >= 1.0f &&
        actor.World().Queries->IsObstructed(actor.StandingTopPosition(), _point.Position + kUp * verifyHeight, 0.2f)) {
        glm::vec3 ahead = actor.MoveDirection();
        ahead.y = 0.0f;
        target = actor.Position() + actions::DirectionOf(ahead) * distance;
        target.y = _point.Position.y;
        isClear = false;
    }
    actor.InputAim(target + kUp * verifyHeight);
    return isClear;
}

void AISearchState::lookForward(Actor& actor, float /*verifyHeight*/) {
    actor.InputLook(actor.Position() + actor.MoveDirection() * actions::kFacingReach);
}

void AISearchState::walk(Actor& actor) {
    // Until the point has been approached, the target is its approach position. Neither walk nor
    // run changes that flag; setPoint gives it its first value for each new point.
    actor.InputMoveTo(_hasApproached ? _point.Position : _point.ApproachPosition, actions::kWalk);
}

void AISearchState::run(Actor& actor) {
    actor.InputMoveTo(_hasApproached ? _point.Position : _point.ApproachPosition, actions::kRun);
}

} // namespace kestrel::ai
