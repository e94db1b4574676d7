/*
 * Drives a character's search one update at a time, with the progress kept in the AISearchState in
 * the character's slot and a handle to it in the scratch record. Enter resets that memory and
 * makes the start position the first point. Each Update then picks a block and a point if none is
 * held, decides on aiming, moving and running, glances at the waiting blocks, and last tests
 * whether the held point counts as investigated. Enter must have run first, because Update
 * finishes at once without the handle.
 */
#include "ai/actions/Search.h"

#include "ai/actions/AISearchState.h"
#include "ai/actions/ActionSupport.h"
#include "ai/runtime/State.h"
#include "ai/world/World.h"

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>
#include <limits>

namespace kestrel::ai {

namespace {

// Blocks whose centre lies this close to the previous block are preferred.
constexpr float kNextBlockRadius = 64.0f;
// The share of the way to the start point around the character that counts as searched.
constexpr float kSearchedShare = 0.6f;
constexpr float kDecisionSeconds = 0.5f;
constexpr float kGlanceSeconds = 0.25f;
constexpr float kGlanceFieldOfView = 180.0f;
// How long an aimed-at point must stay in view.
constexpr float kLookSeconds = 0.3f;

constexpr std::array<AllowAttribute, 1> kAllows{AllowCrouchAttribute{}};

// The block of candidates whose centre is nearest to position (the first on ties); candidates
// farther than radius from anchor are left out when hasAnchor.
[[nodiscard]] std::vector<SearchBlock*>::iterator Nearest(std::vector<SearchBlock*>& candidates, glm::vec3 position,
                                                          bool hasAnchor, glm::vec3 anchor) {
    // The end iterator stands for "none yet" and is also what the caller gets when the list is
    // empty or the anchor rules out every candidate.
    auto best = candidates.end();
    float bestDistance = 0.0f;
    for (auto it = candidates.begin(); it != candidates.end(); ++it) {
        // The negated comparison leaves out a centre at exactly 64 as well as one beyond it.
        if (hasAnchor && !(glm::distance((*it)->Center, anchor) < kNextBlockRadius)) {
            continue;
        }
        const float distance = glm::distance((*it)->Center, position);
        if (best == candidates.end() || distance < bestDistance) {
            best = it;
            bestDistance = distance;
        }
    }
    return best;
}

// Moves one block from the waiting list to the current one. Blocks near the anchor go first,
// ranked by distance to the search position; when there are none, the nearest of all is taken.
// With no block waiting, nothing changes.
void TakeNextBlock(AISearchState& s) {
    auto taken = s._hasPreviousBlockPosition ? Nearest(s._blocks, s._searchPosition, true, s._previousBlockPosition)
                                             : s._blocks.end();
    if (taken == s._blocks.end()) {
        taken = Nearest(s._blocks, s._searchPosition, false, glm::vec3(0.0f));
        if (taken == s._blocks.end()) {
            return;
        }
        // The anchor moves only on this fallback, not after a near pick. With the anchor at 0 and
        // blocks at 50 and 100 on a line, 50 is taken as near and the anchor stays at 0; 100 is
        // then out of reach, so it comes through here and becomes the new anchor.
        s._previousBlockPosition = (*taken)->Center;
        s._hasPreviousBlockPosition = true;
    }
    // The pointer is copied out first, since the erase invalidates the iterator.
    s._block = *taken;
    s._blocks.erase(taken);
    s._investigatedBlocks.push_back(s._block);
}

} // namespace

const ClassDescriptor& Search::StaticClass() {
    static constexpr FieldDescriptor kFields[] = {
        ValueField("InitialPosition", &Search::InitialPosition, {.Types = actions::kVectorOrObject}),
        ValueField("VerifyHeight", &Search::VerifyHeight, {.Types = actions::kFloatType}),
        ValueField("FieldOfView", &Search::FieldOfView, {.Types = actions::kFloatType}),
        ValueField("WalkDistance", &Search::WalkDistance, {.Types = actions::kFloatType}),
    };
    static constexpr ClassDescriptor kClass{.Name = "Search",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<Search>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Done"},
                                            .Allows = kAllows,
                                            .Folder = FolderAttribute{"Complex"}};
    return kClass;
}

// Returns the memory held in the actor's slot. An empty slot, or one holding another type, gets a
// new AISearchState, which destroys the former content; after that the static_cast is certain to
// fit. The slot keeps ownership, so callers must not hold the reference past a replacement.
AISearchState& Search::SearchStateOf(Actor& actor) {
    std::unique_ptr<platform::Object>& slot = actor.SearchStateSlot();
    if (dynamic_cast<AISearchState*>(slot.get()) == nullptr) {
        slot = std::make_unique<AISearchState>();
    }
    return static_cast<AISearchState&>(*slot);
}

void Search::Enter(State& state, std::int32_t /*layer*/, ActionState& values) const {
    Actor& actor = *state.Actor();
    const World& world = state.World();
    AISearchState& s = SearchStateOf(actor);
    values.SearchState = ObjectRef(&s);

    const glm::vec3 start = state.GetPosition(InitialPosition);
    s.ClearSearchHistory(world);
    s.startSearch(world);
    // The history is cleared before this region is marked, so the mark belongs to the new search.
    // With the start position 20 away, the radius around the character is 0.6 * 20 = 12.
    s.MarkInvestigatedInRegion(actor.Position(), kSearchedShare * glm::distance(actor.Position(), start));
    // The start position becomes a point of its own and is selected at once, so it is visited
    // before any block is taken.
    const int index = s.addPoint(world, SearchPoint(start, false));
    s.setPoint(actor, index, state.Dereference(WalkDistance).Float());
    // Without an anchor, the first block taken is simply the one nearest to the search position.
    s._hasPreviousBlockPosition = false;
    s._hasSeenThePoint = false;
}

AIResult Search::Update(State& state, std::int32_t /*layer*/, ActionState& values) const {
    Actor& actor = *state.Actor();
    const World& world = state.World();
    auto* found = values.SearchState.As<AISearchState>().Get();
    if (found == nullptr) {
        // The memory went away with its character's search slot: nothing left to search.
        return AIResult::Finish();
    }
    AISearchState& s = *found;
    const float verifyHeight = state.Dereference(VerifyHeight).Float();
    const float fieldOfView = state.Dereference(FieldOfView).Float();
    const float walkDistance = state.Dereference(WalkDistance).Float();
    const float dt = state.DeltaTime();

    // Both conditions are needed: a point still held is worked on even when no block is waiting.
    if (s._blocks.empty() && !s._hasPoint) {
        return AIResult::Finish();
    }
    if (s.IsBlockEmpty() && !s._hasPoint) {
        TakeNextBlock(s);
    }
    if (!s._hasPoint && s._block != nullptr) {
        int k = -1;
        float score = 0.0f;
        if (s.findBestPoint(actor, *s._block, k, score)) {
            s._hasSeenThePoint = false;
            // k counts within the block: Indices turns it into the index setPoint expects, while
            // Investigate takes k itself. k is used only after findBestPoint has returned true, so
            // its initial -1 never reaches the cast.
            s.setPoint(actor, s._block->Indices[static_cast<std::size_t>(k)], walkDistance);
            s._block->Investigate(k);
        }
    }
    if (!s._hasPoint) {
        return AIResult::Hold(0.0f);
    }
    if (!s._hasApproached && !s.shouldApproach(actor, s._point)) {
        s._hasApproached = true;
    }

    // The three decisions pass through Set with the elapsed time and half a second, and the code
    // below acts on the stored Value, not on the fresh answer.
    s._shouldAim.Set(s.shouldAim(actor, AISearchState::VerifyDistance), dt, kDecisionSeconds);
    // Moving is the default: it stays true when the character is not aiming and also when aim
    // returns false. Only a successful aim lets the stop distance halt it, for example 4 for an
    // investigation distance of 5.
    bool shouldMove = true;
    if (s._shouldAim.Value) {
        if (s.aim(actor, verifyHeight)) {
            // A point that must be reached is walked up to: stopping at the verify distance would
            // leave the character short of it for good.
            const float stop = s._point.RequiresReaching ? kReachStop : s.investigationDistance(actor, s._point) - 1.0f;
            shouldMove = s.shouldMove(actor, stop, verifyHeight);
        }
    } else {
        s.lookForward(actor, verifyHeight);
    }
    s._shouldMove.Set(shouldMove, dt, kDecisionSeconds);
    s._shouldRun.Set(s.shouldRun(actor, walkDistance), dt, kDecisionSeconds);
    if (s._shouldMove.Value) {
        if (s._shouldRun.Value) {
            s.run(actor);
        } else {
            s.walk(actor);
        }
    }

    s._checkWait -= dt;
    // The limit is the smallest positive normal float, so the glance is due once the countdown
    // reaches zero or less. The wait restarts at the full 0.25 and drops any overshoot: with steps
    // of 0.1 it runs 0.15, 0.05, -0.05 and fires on every third update.
    if (!(s._checkWait > std::numeric_limits<float>::min())) {
        if (s._block != nullptr) {
            s.glimpse(actor, *s._block, AISearchState::VerifyDistance, verifyHeight, kGlanceFieldOfView);
        }
        // Runs backwards so that an erase shifts only entries already visited. The signed index
        // lets the loop end at -1, and an empty list skips it.
        for (int i = static_cast<int>(s._blocks.size()) - 1; i >= 0; --i) {
            SearchBlock* block = s._blocks[static_cast<std::size_t>(i)];
            s.glimpse(actor, *block, AISearchState::VerifyDistance, verifyHeight, kGlanceFieldOfView);
            if (block->Empty()) {
                s._blocks.erase(s._blocks.begin() + i);
                s._investigatedBlocks.push_back(block);
            }
        }
        s._checkWait = kGlanceSeconds;
    }

    // Uses the node's own field of view, not the wider one of the glances. Without aiming, one
    // positive test finishes the point; while aiming, the point must stay in view, and losing it
    // restarts the count.
    if (s.canBeInvestigated(actor, s._point, AISearchState::VerifyDistance, verifyHeight, fieldOfView)) {
        if (!s._shouldAim.Value) {
            s.finishInvestigatingThePoint(world);
            s._hasSeenThePoint = false;
        } else if (!s._hasSeenThePoint) {
            s._lookAtPointTimer = 0.0f;
            s._hasSeenThePoint = true;
        } else {
            // The timer is tested before it grows. With steps of 0.2 it holds 0 at first sight,
            // then 0.2, then 0.4, and the third update after first sight finishes the point.
            if (s._lookAtPointTimer > kLookSeconds) {
                s.finishInvestigatingThePoint(world);
                s._hasSeenThePoint = false;
            }
            s._lookAtPointTimer += dt;
        }
    } else {
        s._hasSeenThePoint = false;
    }
    return AIResult::Hold(0.0f);
}

} // namespace kestrel::ai
