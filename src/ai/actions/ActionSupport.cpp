/*
 * Holds the helpers that several actions share: turning speeds, directions and facings into
 * character input, pacing bursts of fire, sending events to other characters, and collecting the
 * objects a query finds. Events are built by MakeEvent in the sender's state and then passed
 * through DeliverTo, which the target-list and area versions both use to reach a single receiver
 * and to count successes. FoundObjects is used in steps: construct it for a layer, Add each
 * object, then ask for Result once.
 */
#include "ai/actions/ActionSupport.h"

#include "ai/model/AIResult.h"
#include "ai/runtime/State.h"
#include "ai/runtime/StateHost.h"
#include "ai/world/AIUtil.h"
#include "ai/world/World.h"

#include <glm/geometric.hpp>

namespace kestrel::ai::actions {
namespace {

constexpr float kShortestDirection = 0.00001f;

} // namespace

float SpeedMagnitude(CharacterSpeed speed) noexcept {
    switch (speed) {
    case CharacterSpeed::Walk:
        return kWalk;
    case CharacterSpeed::Sprint:
        return kSprint;
    // Covers Run and whatever other speed values exist, so a speed without its own case moves the
    // character at a run.
    default:
        return kRun;
    }
}

float SpeedOf(State& state, const Value& speed) {
    return SpeedMagnitude(state.Dereference(speed).Speed());
}

// Vectors shorter than kShortestDirection come back as zero rather than being divided by a length
// near zero, which would give NaN or a meaningless direction. Callers therefore have to cope with
// a zero result; AICoverUtil::IsGoodAngle, for one, reads it as 90 degrees.
glm::vec3 DirectionOf(glm::vec3 v) noexcept {
    const float length = glm::length(v);
    return length < kShortestDirection ? glm::vec3(0.0f) : v / length;
}

void ApplyFacing(State& state, Actor& actor, const Value& facing, glm::vec3 forward) {
    glm::vec3 direction(0.0f);
    // When the facing gives no direction, no look input is sent at all, rather than one aimed at
    // the character's own position.
    if (state.GetFacing(facing, forward, direction)) {
        actor.InputLook(actor.Position() + direction * kFacingReach);
    }
}

BaseGun* SelectedGun(const Actor& actor) {
    return actor.Weapon().Gun.Get();
}

bool CanFire(const Actor& actor, const BaseGun& gun) {
    // An empty gun still counts while it can be loaded or a reload is under way, so an action
    // asking this does not give up between magazines.
    return gun.LoadedBulletsLeft() > 0 || gun.CanLoad() || actor.IsReloading();
}

// An even count is a pause and an odd one a burst; the caller keeps time and count between
// updates. From 0 and 0 with wait 1 and duration 0.5, the step that takes time past 1 makes count
// 1, and the one that takes it past 0.5 again makes it 2, so count / 2 is the number of bursts
// ended.
void StepBurst(State& state, Actor& actor, const BaseGun& gun, float wait, float duration, float& time,
               std::int32_t& count) {
    const bool isReloading = actor.IsReloading();
    const int loaded = gun.LoadedBulletsLeft();
    time += state.DeltaTime();
    if (count % 2 == 0) {
        if (loaded <= 0 && !isReloading) {
            actor.InputReload();
        }
        // A pause does not end during a reload, but time keeps running, so a reload longer than
        // wait is followed by a burst at once.
        if (time > wait && !isReloading) {
            time = 0.0f;
            ++count;
        }
    } else if (loaded > 0) {
        if (time > duration) {
            time = 0.0f;
            ++count;
        }
        actor.InputFireAvoidFriendly();
    } else {
        // An empty gun cuts the burst short. time is not reset here, so what the burst had already
        // used counts towards the next pause.
        ++count;
    }
}

EventDesc MakeEvent(State& state, AIEvent type, const Value& value0, const Value& value1, const Value& value2,
                    const Value& value3) {
    EventDesc desc;
    desc.Type = type;
    // Resolved in the sender's state, so that the event carries plain values and the receiver does
    // not look up the sender's variables in its own state.
    desc.Value0 = state.Dereference(value0);
    desc.Value1 = state.Dereference(value1);
    desc.Value2 = state.Dereference(value2);
    desc.Value3 = state.Dereference(value3);
    return desc;
}

bool DeliverTo(const ObjectRef& object, const EventDesc& desc) {
    const KitRef<StateHost> host = StateHost::Find(object);
    if (host.IsNone()) {
        return false;
    }
    host->HostedState().Feed(desc, false);
    // True means the event was fed to a state, not that the state reacted to it.
    return true;
}

// target is used as it stands, without a Dereference, so a value that is neither an object nor an
// array reaches nobody and gives 0. Array elements without a state host are skipped in the count.
int DeliverToTargets(const Value& target, const EventDesc& desc) {
    if (target.Type == ValueType::SceneObject) {
        return DeliverTo(target.SceneObject(), desc) ? 1 : 0;
    }
    int delivered = 0;
    if (target.Type == ValueType::Array) {
        for (const Value& element : target.Elements()) {
            delivered += DeliverTo(element.SceneObject(), desc) ? 1 : 0;
        }
    }
    return delivered;
}

int DeliverInArea(State& state, glm::vec3 center, float radius, ActorTeam team, bool includeDead, bool includeSelf,
                  const EventDesc& desc) {
    Actor* self = state.Actor();
    AIUtil& queries = *state.World().Queries;
    // The third argument asks for living actors only, hence the negation; a null last argument
    // leaves nobody out.
    const int found = queries.FindActors(center, radius, !includeDead, includeSelf ? nullptr : self);
    // A receiving state may query the kit itself, which would overwrite the shared result array:
    // the receivers are taken out of it first.
    std::array<ObjectRef, AIUtil::kActorCapacity> receivers;
    std::size_t count = 0;
    const auto results = queries.Actors();
    for (int i = 0; i < found && static_cast<std::size_t>(i) < results.size() && count < receivers.size(); ++i) {
        const IBaseActor* other = results[static_cast<std::size_t>(i)].Get();
        if (AIUtil::CompareTeams(self, other, team)) {
            receivers[count++] = other->SceneObject();
        }
    }
    int delivered = 0;
    // Starts only after all receivers have been copied, so nothing a receiver does can alter who
    // else gets the event.
    for (std::size_t i = 0; i < count; ++i) {
        delivered += DeliverTo(receivers[i], desc) ? 1 : 0;
    }
    return delivered;
}

// m_array is obtained with m_node, and members are initialised in the order the class declares
// them, so m_node has to be declared before m_array.
FoundObjects::FoundObjects(State& state, std::int32_t layer, glm::vec3 origin)
    : m_state(state), m_node(state.GetCurrentNode(layer)), m_origin(origin), m_array(state.GetArray(m_node, 8)) {}

void FoundObjects::Add(const ObjectRef& object, glm::vec3 position) {
    const std::size_t before = m_array->size();
    Value::Add(m_array, m_count, Value(object));
    if (m_array->size() != before) {
        // Grown into a new array: keep it as the node's scratch array so the next update reuses it.
        m_state.Arrays[m_node] = m_array;
    }
    m_sum += position;
    const float distance = glm::distance(position, m_origin);
    // Value::Add has already counted this object, so 1 means the first, which is taken whatever
    // its distance. Later ones must be strictly closer; on a tie the earlier object stays.
    if (m_count == 1 || distance < m_closestDistance) {
        m_closest = object;
        m_closestDistance = distance;
    }
}

AIResult FoundObjects::Result() {
    // Also keeps the average below from dividing by zero.
    if (m_count == 0) {
        return AIResult::Failure();
    }
    // The array may have more slots than objects, so the count travels with it. The third value is
    // the mean position: objects at (0,0,0) and (4,0,0) give (2,0,0).
    return AIResult::Success({Value(m_array, m_count, ValueType::SceneObject), Value(m_closest),
                              VectorValue(m_sum / static_cast<float>(m_count))});
}

} // namespace kestrel::ai::actions
