// State: set-up, values, built-ins and the geometry of authored values. Layer execution is in
// StateLayers.cpp.

#include "ai/runtime/State.h"

#include "ai/model/Brain.h"
#include "ai/model/SaveValue.h"
#include "ai/runtime/ActionNodeRuntime.h"
#include "ai/runtime/detail/Attachments.h"
#include "ai/world/Cover.h"
#include "ai/world/World.h"

#include <algorithm>
#include <cassert>
#include <glm/geometric.hpp>
#include <limits>
#include <utility>

namespace kestrel::ai {
namespace {

constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kWorldForward{0.0f, 0.0f, 1.0f};

// Divided by its length when that exceeds 0.00001, else the zero vector.
glm::vec3 Normalized(glm::vec3 v) {
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : glm::vec3(0.0f);
}

// The right vector at forward f about world up: (u.y f.z - u.z f.y, u.z f.x - u.x f.z, u.x f.y - u.y f.x).
glm::vec3 RightOf(glm::vec3 f) {
    return {kWorldUp.y * f.z - kWorldUp.z * f.y, kWorldUp.z * f.x - kWorldUp.x * f.z,
            kWorldUp.x * f.y - kWorldUp.y * f.x};
}

// A relative direction at forward f; false for a number outside 0..7.
bool RelativeDirectionAt(std::int32_t direction, glm::vec3 f, glm::vec3& result) {
    const glm::vec3 r = RightOf(f);
    switch (static_cast<Direction>(direction)) {
    case Direction::Forward:
        result = f;
        return true;
    case Direction::ForwardRight:
        result = Normalized(f + r);
        return true;
    case Direction::Right:
        result = r;
        return true;
    case Direction::BackwardRight:
        result = Normalized(r - f);
        return true;
    case Direction::Backward:
        result = -f;
        return true;
    case Direction::BackwardLeft:
        result = Normalized(-f - r);
        return true;
    case Direction::Left:
        result = -r;
        return true;
    case Direction::ForwardLeft:
        result = Normalized(f - r);
        return true;
    }
    result = f;
    return false;
}

// What an identifier that names nothing resolves to.
const Value kDefaultValue;

// Looked up once: every evaluation of an expression asks whether it is a save.
const ClassDescriptor& kSaveValueClass = SaveValue::StaticClass();

// Leaves the depth counter as it found it, also when an evaluation unwinds.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) noexcept : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& m_depth;
};

} // namespace

// Each state starts its timer spread from its own seed, so that characters made together do not
// run their expensive queries on the same frames; the seeds follow the order of making. A host
// reseeds its state from its engine's random numbers, whose seed is injected.
State::State() {
    static std::uint32_t made = 0;
    SetRandomSeed(++made * 2654435761u);
}
// The layers hold events stored in the event pool, which is declared after them.
State::~State() {
    Layers.clear();
    DropReplaced();
}

// --- Set-up and accessors.

void State::Setup(std::shared_ptr<const ai::Brain> value, KitRef<ai::Actor> actor) {
    _actor = std::move(actor);
    _animator = _actor ? _actor->Animator() : ObjectRef();

    if (value != nullptr) {
        const std::size_t layerCount = value->Layers.size();
        if (Layers.size() != layerCount) {
            if (_brain != nullptr) {
                for (int i = 0; i < static_cast<int>(Layers.size()); ++i) {
                    EscapeForSetup(*_brain, i);
                }
            }
            if (m_recordPins > 0) {
                // An action running on a record of the old layers called this: keep them alive
                // until it returns.
                KeepReplaced().Layers.push_back(std::move(Layers));
            }
            Layers.assign(layerCount, LayerState{});
            m_eventPool.Reserve(detail::EventPool::kFirstBlockNodes);
            ++m_setUpChanges;
        }
    }

    if (_brain != value) {
        ++m_setUpChanges;
    }
    if (m_recordPins > 0 && _brain != nullptr && _brain != value) {
        // The same for the brain whose action is running: this state may be its last owner.
        KeepReplaced().Brains.push_back(_brain);
    }
    const bool newBrain = _brain != value;
    _brain = std::move(value);
    if (_brain == nullptr) {
        m_compiled = nullptr;
        return;
    }
    if (newBrain) {
        ReserveSavedValues(*_brain);
        ReserveLayerRecords(*_brain);
        m_compiled = s_expressionCompiler != nullptr ? s_expressionCompiler(_brain) : nullptr;
    }
    assert(Layers.size() == _brain->Layers.size() && "one layer record per brain layer after a set-up");
    for (std::size_t i = 0; i < Layers.size(); ++i) {
        LayerState& layer = Layers[i];
        const Layer* brainLayer = _brain->Layers[i].get();
        const bool keeps =
            layer.CurrentNode != 0 && brainLayer != nullptr && brainLayer->ContainsAction(layer.CurrentNode);
        if (!keeps) {
            layer.Reset();
        }
    }
}

// A layer holds the records of its current node and of the super actions around it, and during a
// move the held record of the node being left: the deepest nesting plus two. Super actions left
// through their exit or fail node keep their records too; those come on top when they occur.
void State::ReserveLayerRecords(const ai::Brain& brain) {
    for (std::size_t i = 0; i < Layers.size() && i < brain.Layers.size(); ++i) {
        const Layer* brainLayer = brain.Layers[i].get();
        if (brainLayer == nullptr) {
            continue;
        }
        std::size_t deepest = 0;
        for (const std::int32_t id : brainLayer->Actions) {
            std::size_t depth = 0;
            for (const ActionNode* node = brain.GetAction(id);
                 node != nullptr && node->Parent != 0 && depth < static_cast<std::size_t>(kMaxNesting);
                 node = brain.GetAction(node->Parent)) {
                ++depth;
            }
            deepest = std::max(deepest, depth);
        }
        Layers[i].ReserveRecords(deepest + 2);
    }
}

// Every firing of a trigger with a payload saves into its parameter variables: their room is taken
// now rather than in the first frames.
void State::ReserveSavedValues(const ai::Brain& brain) {
    std::size_t parameters = 0;
    for (const auto& [id, variable] : brain.Variables) {
        parameters += variable.Class == VariableClass::Parameter ? 1 : 0;
    }
    Values.reserve(Values.size() + parameters);
}

State::Replaced& State::KeepReplaced() {
    if (m_replaced == nullptr) {
        m_replaced = std::make_unique<Replaced>();
    }
    m_hasReplaced = true;
    return *m_replaced;
}

void State::DropReplaced() noexcept {
    assert(m_recordPins == 0 && "replaced layers and brains outlive every pin on their records");
    if (m_replaced != nullptr) {
        m_replaced->Layers.clear();
        m_replaced->Brains.clear();
    }
    m_hasReplaced = false;
}

// The node is escaped on its own record before the entry is reset: an action's Exit must see the
// scratch it kept while running (to release what it claimed), not a zeroed record. A Go made by
// that Exit only records its node, as during any other leave; the array is replaced afterwards.
//
// A layer that is being moved when the set-up comes (the set-up is made by the Exit of the node it
// is leaving) is left as it is: that node's leaving goes on on these records (its extensions end
// on theirs), and the node recorded as current has not been entered.
void State::EscapeForSetup(const ai::Brain& brain, int layer) {
    if (_isAlreadyMovingToANode && layer == m_leavingLayer) {
        return;
    }
    EscapeCurrentNode(brain, layer);
    Layers[static_cast<std::size_t>(layer)].Reset();
}

void State::EscapeCurrentNode(const ai::Brain& brain, int layer) {
    if (_isAlreadyMovingToANode && layer == m_leavingLayer) {
        return;
    }
    assert(layer >= 0 && static_cast<std::size_t>(layer) < Layers.size() && "a set-up escapes only its own layers");
    LayerState& layerState = Layers[static_cast<std::size_t>(layer)];
    const std::int32_t id = layerState.CurrentNode;
    if (id >= 1) {
        if (const ActionNode* node = brain.GetAction(id)) {
            const bool wasMoving = std::exchange(_isAlreadyMovingToANode, true);
            const int wasLeaving = std::exchange(m_leavingLayer, layer);
            ActionNodeRuntime::Escape(*node, *this, layer, id);
            _isAlreadyMovingToANode = wasMoving;
            m_leavingLayer = wasLeaving;
        }
    }
}

ObjectRef State::Object() const {
    return _actor ? _actor->SceneObject() : ObjectRef();
}

const ai::World& State::World() const {
    return _actor ? _actor->World() : ai::World::None();
}

std::int32_t State::GetCurrentNode(int layer) const noexcept {
    return layer >= 0 && layer < static_cast<int>(Layers.size()) ? Layers[static_cast<std::size_t>(layer)].CurrentNode
                                                                 : 0;
}

// --- Values.

Value State::GetValue(std::int32_t id) const {
    const auto found = Values.find(id);
    return found != Values.end() ? found->second : Value{};
}

// A stored value (saved, authored or the default) is copied out once; a made one is moved out.
Value State::Evaluate(std::int32_t id) {
    const ExpressionNode* node = ExpressionAt(id);
    if (node == nullptr && id >= 0) {
        return Stored(id);
    }
    Value scratch;
    const Value& resolved = Made(id, node, scratch);
    if (&resolved == &scratch) {
        return scratch;
    }
    return resolved;
}

const Value& State::Resolve(std::int32_t id, Value& scratch) {
    const ExpressionNode* node = ExpressionAt(id);
    return node == nullptr && id >= 0 ? Stored(id) : Made(id, node, scratch);
}

const Value& State::Stored(std::int32_t id) const {
    if (!Values.empty()) {
        if (const auto found = Values.find(id); found != Values.end()) {
            return found->second;
        }
    }
    if (_brain != nullptr) {
        if (const Variable* variable = _brain->GetVariable(id)) {
            return variable->Value;
        }
    }
    return kDefaultValue;
}

const Value& State::Made(std::int32_t id, const ExpressionNode* node, Value& scratch) {
    if (node == nullptr) {
        // -id of the most negative identifier does not exist; it names no built-in either.
        if (id == std::numeric_limits<std::int32_t>::min()) {
            return kDefaultValue;
        }
        scratch = GetBuiltin(static_cast<BuiltinValue>(-id));
        return scratch;
    }
    // A compiled node's value is a constant: nothing to resolve once more. (Its run declines where
    // the depth limit would cut its tree.)
    if (m_compiled != nullptr && RunCompiled(id, scratch)) {
        return scratch;
    }
    if (m_evaluationDepth >= kMaxEvaluationDepth) {
        return kDefaultValue;
    }
    const DepthGuard guard(m_evaluationDepth);
    // An expression that returns a reference is resolved once more.
    scratch = EvaluateExpression(*node, id);
    return scratch.IsConstant() ? scratch : Resolve(scratch.ID, scratch);
}

// Out of line, so that the interpreted evaluation keeps its short body. The node would be
// evaluated one level deeper than its caller.
bool State::RunCompiled(std::int32_t id, Value& result) {
    const CompiledExpression* compiled = m_compiled->At(id);
    return compiled != nullptr && compiled->Run(*this, m_evaluationDepth + 1, result);
}

// Saving is the one expression effect on the character: the SaveValue class lives in the data model,
// which cannot see the state, so the state performs its save here, for every evaluation of such a
// node (Evaluate, EvaluateSave, trigger and global saves alike). v = Dereference(Value); when v has a
// type and Variable names a variable (id >= 1) the character's value of it becomes v; the result is v.
Value State::EvaluateExpression(const ExpressionNode& node, std::int32_t id) {
    const BaseExpression* expression = detail::ExpressionOf(node);
    if (expression == nullptr) {
        return {};
    }
    if (&expression->Descriptor() == &kSaveValueClass) {
        const auto* save = static_cast<const SaveValue*>(expression);
        Value v = Dereference(save->Value);
        if (v.Type != ValueType::Unknown && save->Variable.ID >= 1) {
            Values[save->Variable.ID] = v;
        }
        return v;
    }
    return expression->Evaluate(id, *this);
}

Value State::Dereference(const Value& value) {
    return value.IsConstant() ? value : Evaluate(value.ID);
}

const ArrayRef& State::GetArray(std::int32_t id, int reserved) {
    const std::size_t length = static_cast<std::size_t>(std::max(reserved, 0));
    ArrayRef& array = Arrays[id];
    if (array == nullptr || array->size() < length) {
        array = std::make_shared<std::vector<Value>>(length);
    }
    return array;
}

void State::EvaluateSave(std::int32_t id) {
    if (_brain == nullptr) {
        return;
    }
    if (const ExpressionNode* node = _brain->GetExpression(id)) {
        if (m_evaluationDepth >= kMaxEvaluationDepth) {
            return;
        }
        const DepthGuard guard(m_evaluationDepth);
        static_cast<void>(EvaluateExpression(*node, id));
    }
}

void State::EvaluateSaves(const IdArray& saves) {
    for (const std::int32_t id : saves) {
        EvaluateSave(id);
    }
}

ValueType State::GetBuiltinValueType(BuiltinValue id) noexcept {
    switch (id) {
    case BuiltinValue::Self:
    case BuiltinValue::Target:
        return ValueType::SceneObject;
    case BuiltinValue::SelfPosition:
    case BuiltinValue::TargetPosition:
    case BuiltinValue::AimTarget:
        return ValueType::Vector3;
    case BuiltinValue::AliveTime:
    case BuiltinValue::ViewDistance:
    case BuiltinValue::FieldOfView:
    case BuiltinValue::TargetInvisibleTime:
    case BuiltinValue::TargetVisibleTime:
    case BuiltinValue::HealthFraction:
    case BuiltinValue::TotalBulletsLeft:
    case BuiltinValue::LoadedBulletsLeft:
        return ValueType::Float;
    case BuiltinValue::IsTargetVisible:
    case BuiltinValue::HasTarget:
    case BuiltinValue::HasNoTarget:
    case BuiltinValue::IsArmed:
    case BuiltinValue::IsAlive:
    case BuiltinValue::HasMelee:
    case BuiltinValue::IsInCover:
        return ValueType::Boolean;
    case BuiltinValue::EquipppedWeaponType:
        return ValueType::Weapon;
    }
    return ValueType::Unknown;
}

// Without an actor every reading of it is that of an absent character: no scene object, the origin,
// world forward, no health, unarmed (Fist, no bullets), not alive, no melee, not in cover.
Value State::GetBuiltin(BuiltinValue id) {
    const ai::Actor* actor = _actor.Get();
    switch (id) {
    case BuiltinValue::Self:
        return Value(Object());
    case BuiltinValue::SelfPosition:
        return {ActorPosition(), ValueType::Vector3};
    case BuiltinValue::AliveTime:
        return Value(_timeAlive);
    case BuiltinValue::ViewDistance:
        return Value(ViewDistance);
    case BuiltinValue::FieldOfView:
        return Value(FieldOfView);
    case BuiltinValue::Target:
        return Value(Target);
    case BuiltinValue::TargetPosition:
        return {TargetPosition, ValueType::Vector3};
    case BuiltinValue::AimTarget:
        return {AimTarget(), ValueType::Vector3};
    case BuiltinValue::IsTargetVisible:
        return Value(!Target.IsNone() && IsTargetVisible);
    case BuiltinValue::HasTarget:
        return Value(!Target.IsNone());
    case BuiltinValue::HasNoTarget:
        return Value(Target.IsNone());
    case BuiltinValue::TargetInvisibleTime:
        return Value(TargetInvisibleTime);
    case BuiltinValue::TargetVisibleTime:
        return Value(TargetVisibleTime);
    case BuiltinValue::HealthFraction:
        return Value(actor != nullptr ? actor->HealthFraction() : 0.0f);
    case BuiltinValue::IsArmed:
        return Value(actor != nullptr && actor->IsEquipped());
    case BuiltinValue::EquipppedWeaponType: {
        const BaseGun* gun = actor != nullptr ? actor->Weapon().Gun.Get() : nullptr;
        return Value(gun != nullptr ? gun->Type() : WeaponType::Fist);
    }
    case BuiltinValue::TotalBulletsLeft: {
        const BaseGun* gun = actor != nullptr ? actor->Weapon().Gun.Get() : nullptr;
        return Value(gun != nullptr ? static_cast<float>(gun->TotalBulletsLeft()) : 0.0f);
    }
    case BuiltinValue::LoadedBulletsLeft: {
        const BaseGun* gun = actor != nullptr ? actor->Weapon().Gun.Get() : nullptr;
        return Value(gun != nullptr ? static_cast<float>(gun->LoadedBulletsLeft()) : 0.0f);
    }
    case BuiltinValue::IsAlive:
        return Value(actor != nullptr && actor->IsAlive());
    case BuiltinValue::HasMelee:
        return Value(actor != nullptr && actor->Weapon().HasMelee());
    case BuiltinValue::IsInCover:
        return Value(actor != nullptr && !actor->Cover().IsNone());
    }
    return {};
}

glm::vec3 State::ActorPosition() const {
    return _actor ? _actor->Position() : glm::vec3(0.0f);
}

glm::vec3 State::ActorForward() const {
    return _actor ? _actor->Forward() : kWorldForward;
}

glm::vec3 State::AimTarget() {
    glm::vec3 point = TargetPosition;
    if (!IsTargetVisible && !WasTargetLastSeenNearCover) {
        point += 4.0f * ActorForward();
    }
    if (const IBaseActor* target = TargetActor.Get()) {
        const ai::Actor* actor = _actor.Get();
        const float c = actor != nullptr && actor->Weapon().Gun.IsNone() ? 0.5f : 0.75f;
        const KitRef<ai::Cover> cover = target->Cover();
        const bool exposed = cover.IsNone() || cover->IsInFront(ActorPosition(), false);
        point += c * (exposed ? target->RelativeTopPosition() : target->RelativeStandingTopPosition());
    } else {
        point += 1.5f * kWorldUp;
    }
    return point;
}

// --- Geometry of authored values.

glm::vec3 State::PositionOf(const Value& v) const {
    if (v.Type != ValueType::SceneObject) {
        return v.Vector;
    }
    const ObjectRef object = v.SceneObject();
    return object ? World().Scene->GetPosition(*object) : ActorPosition();
}

glm::vec3 State::GetPosition(const Value& value) {
    Value scratch;
    return PositionOf(Resolve(value, scratch));
}

glm::vec3 State::Normalize(glm::vec3 v) noexcept {
    return Normalized(v);
}

glm::vec3 State::RelativeDirectionOf(std::int32_t direction, glm::vec3 forward) noexcept {
    glm::vec3 result;
    RelativeDirectionAt(direction, forward, result);
    return result;
}

glm::vec3 State::GetDirection(const Value& value) {
    Value scratch;
    const Value& v = Resolve(value, scratch);
    switch (v.Type) {
    case ValueType::SceneObject: {
        const glm::vec3 p = PositionOf(v);
        return Normalized(_actor ? p - ActorPosition() : p);
    }
    case ValueType::RelativeDirection: {
        glm::vec3 result;
        // A number outside 1..7 reads as Forward.
        RelativeDirectionAt(v.Int(), ActorForward(), result);
        return result;
    }
    default:
        return v.Vector;
    }
}

bool State::GetFacing(const Value& value, glm::vec3 forward, glm::vec3& result) {
    Value scratch;
    const Value& v = Resolve(value, scratch);
    result = glm::vec3(0.0f);
    switch (v.Type) {
    case ValueType::Vector3:
    case ValueType::SceneObject:
        if (!_actor) {
            return false;
        }
        result = Normalized((v.Type == ValueType::Vector3 ? v.Vector : PositionOf(v)) - ActorPosition());
        return true;
    case ValueType::RelativeDirection:
        if (!RelativeDirectionAt(v.Int(), forward, result)) {
            result = glm::vec3(0.0f);
            return false;
        }
        return true;
    case ValueType::Facing:
        switch (v.Facing()) {
        case CharacterFacing::Front:
            result = forward;
            return true;
        case CharacterFacing::Back:
            result = -forward;
            return true;
        case CharacterFacing::Left:
            result = {forward.z, forward.y, -forward.x};
            return true;
        case CharacterFacing::Right:
            result = {-forward.z, forward.y, forward.x};
            return true;
        case CharacterFacing::None:
            break;
        }
        return false;
    default:
        return false;
    }
}

} // namespace kestrel::ai
