/*
 * Builds a brain whose branches are chosen by expressions evaluated on its triggers. The nodes are
 * added from the last decision back to the first, because a link needs the index of a node that
 * already exists. When the brain runs, control goes the other way: wait for a target, check its
 * distance, check the ammunition, toss the coin, then settle on a node that keeps watching. Log
 * nodes sit between the checks and pass control on.
 */
#include "ai/kit/ExpressionBrains.h"

#include "ai/expressions/Logic.h"
#include "ai/expressions/Positions.h"
#include "ai/expressions/RandomDraws.h"
#include "ai/kit/LogMessage.h"
#include "ai/kit/LookAtTarget.h"

#include <string>
#include <utility>
#include <vector>

namespace kestrel::ai {
namespace {

// Targets closer than this are engaged at close range.
constexpr float kCloseRange = 15.0f;

// Holds the brain while it grows. Nodes are handed around as indices into it, which is how links
// are written.
class DeciderBuilder {
public:
    std::shared_ptr<ai::Brain> Brain = std::make_shared<ai::Brain>();

    // The methods below add to layer 0, so it has to exist before the first of them runs.
    DeciderBuilder() { Brain->AddLayer("Decisions"); }

    // A node of layer 0 that watches the target (and holds: only its triggers move it on).
    std::int32_t Watch() { return Brain->AddAction(0, 0, std::make_unique<LookAtTarget>(), {}); }
    // A node that logs text, then goes on to next.
    std::int32_t Say(const char* text, std::int32_t next) {
        // The new action already owns a success trigger, so only the target of that trigger is
        // filled in.
        const std::int32_t node = Brain->AddAction(0, 0, std::make_unique<LogMessage>(text), {});
        Brain->GetNodeTrigger(Brain->GetAction(node)->SuccessTrigger)->Target = next;
        return node;
    }
    // from moves to target while condition reads true; triggers are tried in the order added.
    void When(std::int32_t from, const char* name, Value condition, std::int32_t target) {
        const std::int32_t trigger = Brain->AddNodeExpressionTrigger(name, true);
        Brain->GetNodeTrigger(trigger)->Expression = std::move(condition);
        Brain->GetNodeTrigger(trigger)->Target = target;
        Brain->GetAction(from)->AddTrigger(trigger);
    }
    // A reference to expression, added as a node of layer 0.
    Value Expression(std::unique_ptr<BaseExpression> expression) {
        // The type is asked for first, because the next statement moves the expression into the
        // brain and leaves this pointer empty.
        const ValueType type = expression->GetReturnType(*Brain);
        return Value::Variable(type, Brain->AddExpression(0, 0, std::move(expression), {}));
    }
    // T needs a Values list. Order matters: the operands are compared as they are given, left one
    // first.
    template <class T> Value Operands(std::vector<Value> values) {
        auto expression = std::make_unique<T>();
        expression->Values = std::move(values);
        return Expression(std::move(expression));
    }
};

} // namespace

std::shared_ptr<ai::Brain> MakeDeciderBrain() {
    DeciderBuilder b;
    // This node gets no trigger of its own, so the chain of decisions ends here.
    const std::int32_t engaged = b.Watch();
    const std::int32_t choose = b.Watch();
    const std::int32_t flank = b.Say("{Self} decides to flank {Target}", engaged);
    const std::int32_t hold = b.Say("{Self} decides to hold its position", engaged);
    auto toss = std::make_unique<Chance>();
    toss->Fraction = Value(0.5f);
    b.When(choose, "Coin says flank", b.Expression(std::move(toss)), flank);
    // A condition that holds at once would hide whatever follows it, so this fallback must be
    // added after the coin toss.
    b.When(choose, "Otherwise hold", Value(true), hold);

    const std::int32_t checkAmmunition = b.Watch();
    const std::int32_t armed = b.Say("{Self} has ammunition left", choose);
    const std::int32_t dry = b.Say("{Self} is out of ammunition", choose);
    b.When(checkAmmunition, "Has bullets",
           b.Operands<Greater>({Value::Builtin(BuiltinValue::TotalBulletsLeft), Value(0.0f)}), armed);
    b.When(checkAmmunition, "Otherwise dry", Value(true), dry);

    const std::int32_t checkRange = b.Watch();
    const std::int32_t close = b.Say("{Self} engages {Target} at close range", checkAmmunition);
    const std::int32_t far = b.Say("{Self} keeps {Target} at a distance", checkAmmunition);
    auto distance = std::make_unique<Distance>();
    distance->A = Value::Builtin(BuiltinValue::Self);
    distance->B = Value::Builtin(BuiltinValue::Target);
    // At 10 m the comparison 10 < 15 holds and leads to close; at exactly 15 m it does not, and
    // the fallback leads to far.
    b.When(checkRange, "Close", b.Operands<Less>({b.Expression(std::move(distance)), Value(kCloseRange)}), close);
    b.When(checkRange, "Otherwise far", Value(true), far);

    const std::int32_t waiting = b.Watch();
    b.Brain->GetNodeTrigger(b.Brain->GetLayer(0)->Entry->Init)->Target = waiting;
    b.When(waiting, "Has a target", Value::Builtin(BuiltinValue::HasTarget), checkRange);
    // A member is not moved implicitly on return; the explicit move hands the pointer over without
    // touching the reference count.
    return std::move(b.Brain);
}

} // namespace kestrel::ai
