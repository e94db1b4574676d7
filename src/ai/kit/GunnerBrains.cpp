/*
 * Wires catalogue actions into an endless combat loop: arm, look, take the target, fire, reload
 * and look again, with a listening branch for when nobody is seen. Nodes are created first and
 * linked mostly at the end, since a loop needs links to nodes in both directions. Data travels
 * through brain variables: a trigger's value, such as the enemy found or the position of a noise,
 * becomes the input of a later action.
 */
#include "ai/kit/GunnerBrains.h"

#include "ai/actions/AimActions.h"
#include "ai/actions/AttackActions.h"
#include "ai/actions/DetectActions.h"
#include "ai/actions/FlowActions.h"
#include "ai/actions/TargetActions.h"
#include "ai/actions/WeaponActions.h"
#include "ai/kit/LogMessage.h"

namespace kestrel::ai {
namespace {

// A round is two bursts of a second with a quarter-second pause before each.
constexpr float kBursts = 1.0f;
constexpr float kBurstSeconds = 1.0f;
constexpr float kPauseSeconds = 0.25f;
// How long it listens before it looks around again.
constexpr float kListenSeconds = 0.3f;

// Collects the nodes and links of one brain in layer 0, passing nodes around as indices.
class GunnerBuilder {
public:
    std::shared_ptr<ai::Brain> Brain = std::make_shared<ai::Brain>();

    GunnerBuilder() { Brain->AddLayer("Combat"); }

    std::int32_t Add(std::unique_ptr<BaseAction> action) { return Brain->AddAction(0, 0, std::move(action), {}); }
    std::int32_t Log(const char* text) { return Add(std::make_unique<LogMessage>(text)); }
    // Returned by reference so that callers can set the target as well as read the variables the
    // trigger fills. The node must have such a trigger, as the pointer is not tested.
    NodeTrigger& Success(std::int32_t node) { return *Brain->GetNodeTrigger(Brain->GetAction(node)->SuccessTrigger); }
    NodeTrigger& Failure(std::int32_t node) { return *Brain->GetNodeTrigger(Brain->GetAction(node)->FailureTrigger); }
    void Then(std::int32_t from, std::int32_t to) { Success(from).Target = to; }
    // A trigger on from for events of that type, leading to; answers its first parameter variable.
    std::int32_t OnEvent(std::int32_t from, AIEvent type, std::int32_t to) {
        const std::int32_t trigger = Brain->AddNodeTrigger("On event", type);
        Brain->GetNodeTrigger(trigger)->Target = to;
        Brain->GetAction(from)->AddTrigger(trigger);
        // Read without a size check, so the event type must be one that carries at least one
        // parameter.
        return Brain->GetNodeTrigger(trigger)->Values[0];
    }
};

} // namespace

std::shared_ptr<ai::Brain> MakeGunnerBrain() {
    GunnerBuilder b;
    const std::int32_t arm = b.Add(std::make_unique<ArmGun>());
    const std::int32_t armed = b.Log("{Self} armed a gun");
    auto detect = std::make_unique<DetectSingleActor>();
    detect->Team = Value(ActorTeam::Enemy);
    const std::int32_t look = b.Add(std::move(detect));
    // The variable that carries the enemy out of the look node. Both the target node and the burst
    // node read it, so they act on the same enemy.
    const std::int32_t enemy = b.Success(look).Values[0];
    const Value enemyValue = Value::Variable(ValueType::SceneObject, enemy);

    auto target = std::make_unique<SetTarget>();
    target->Object = enemyValue;
    const std::int32_t take = b.Add(std::move(target));
    const std::int32_t spotted = b.Log("{Self} spotted {Target}");
    auto burst = std::make_unique<BurstFire>();
    burst->Target = enemyValue;
    burst->Count = Value(kBursts);
    burst->Wait = Value(kPauseSeconds);
    burst->Duration = Value(kBurstSeconds);
    const std::int32_t fire = b.Add(std::move(burst));
    const std::int32_t fired = b.Log("{Self} fired bursts at {Target}");
    const std::int32_t reload = b.Add(std::make_unique<Reload>());
    const std::int32_t reloaded = b.Log("{Self} reloaded");

    auto wait = std::make_unique<Wait>();
    wait->Duration = Value(kListenSeconds);
    const std::int32_t listen = b.Add(std::move(wait));
    const std::int32_t heard = b.Log("{Self} heard shots");
    auto turn = std::make_unique<TurnTowards>();
    // The nested call also adds the noise trigger to the listen node, so it is part of the wiring
    // and needs heard to exist already. The position it yields is what the turn aims at.
    turn->Position = Value::Variable(ValueType::Vector3, b.OnEvent(listen, AIEvent::HearEnemySound, heard));
    const std::int32_t face = b.Add(std::move(turn));

    b.Brain->GetNodeTrigger(b.Brain->GetLayer(0)->Entry->Init)->Target = arm;
    b.Then(arm, armed);
    b.Then(armed, look);
    b.Then(look, take);
    // Seeing nobody leads to a 0.3 second wait, whose success leads back here; a noise during the
    // wait takes the other way out.
    b.Failure(look).Target = listen;
    b.Then(take, spotted);
    b.Then(spotted, fire);
    b.Then(fire, fired);
    // Failed fire skips the log line about bursts but still goes through the reload.
    b.Failure(fire).Target = reload;
    b.Then(fired, reload);
    b.Then(reload, reloaded);
    // A reload that fails only loses its log line; the loop goes on looking either way.
    b.Failure(reload).Target = look;
    b.Then(reloaded, look);
    b.Then(listen, look);
    b.Then(heard, face);
    b.Then(face, look);
    return b.Brain;
}

} // namespace kestrel::ai
