/*
 * Asks the character's own components what it can do or what its animation state is. CanEquip and
 * CanThrowAt go through the Actor of the State, GetAnimatorBool and GetAnimatorFloat through its
 * Animator. Each checks that the component is there before it dereferences an operand, and gives
 * false or 0 when it is not, so these nodes can be evaluated for a character that lacks the
 * component.
 */
#include "ai/expressions/Equipment.h"

#include "platform/render/Animator.h"

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>

namespace kestrel::ai {
namespace {

// Points of a throw arc the test reads at most.
constexpr int kThrowPathPoints = 128;

// The own character's animation component; none without one.
const platform::Animator* AnimatorOf(const State& state) {
    // The pointer form of dynamic_cast gives null both for a null source and for a component of
    // another type, so callers need just one null check.
    return dynamic_cast<const platform::Animator*>(state.Animator().Get());
}

} // namespace

const ClassDescriptor& CanEquip::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 1> kFields{
        ValueField("Weapon", &CanEquip::Weapon),
    };
    static constexpr ClassDescriptor kClass = ExpressionClass<CanEquip>("CanEquip", kFields, "Weapon");
    return kClass;
}

ai::Value CanEquip::Evaluate(std::int32_t /*id*/, State& state) const {
    const Actor* actor = state.Actor();
    if (actor == nullptr) {
        return ai::Value(false);
    }
    // Read once up front and captured by value, so the operand is not evaluated again for each
    // weapon compared.
    const WeaponType type = state.Dereference(Weapon).Weapon();
    const auto isGunOfType = [type](const WeaponDescription& weapon) {
        // Gun is tested before Type() is called on it, so a description without a gun simply does
        // not match.
        return weapon.Gun && weapon.Gun->Type() == type;
    };
    const std::span<const WeaponDescription> inventory = actor->Weapons();
    // The actor's current Weapon() is tried first and counts even if the inventory does not list
    // it; the inventory is searched only when that fails. An empty inventory adds no match.
    return ai::Value(isGunOfType(actor->Weapon()) || std::any_of(inventory.begin(), inventory.end(), isGunOfType));
}

std::string CanEquip::GetText(const ValueNamer& brain) const {
    return CallText("CanEquip", Weapon, brain);
}

const ClassDescriptor& CanThrowAt::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 2> kFields{
        ValueField("Target", &CanThrowAt::Target),
        ValueField("ExplosionRadius", &CanThrowAt::ExplosionRadius),
    };
    static constexpr ClassDescriptor kClass = ExpressionClass<CanThrowAt>("CanThrowAt", kFields, {});
    return kClass;
}

ai::Value CanThrowAt::Evaluate(std::int32_t /*id*/, State& state) const {
    const Actor* actor = state.Actor();
    // The null check has to stay on the left. Leaving here also spares the operand reads and the
    // arc calculation when there is nothing to throw.
    if (actor == nullptr || !actor->HasPotentialGrenade()) {
        return ai::Value(false);
    }
    const glm::vec3 target = state.GetPosition(Target);
    const float radius = FloatOf(state, ExplosionRadius);
    // A fixed local buffer, so computing the arc needs no heap storage for its points here.
    std::array<glm::vec3, kThrowPathPoints> path{};
    // The returned count is capped to the buffer before it is used as an index: 200 would become
    // 128, making 127 the last point read.
    const int points = std::min(actor->CalculateThrowPath(target, path), kThrowPathPoints);
    // The count is tested first, as an empty path has no last point. Only the end of the arc
    // matters: ending 1.5 from the target passes with a radius of 2, while a distance equal to the
    // radius fails, so a radius of 0 is never met.
    return ai::Value(points > 0 && glm::distance(path[static_cast<std::size_t>(points - 1)], target) < radius);
}

std::string CanThrowAt::GetText(const ValueNamer& brain) const {
    return CallText("CanThrowAt", Target, brain);
}

const ClassDescriptor& GetAnimatorBool::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 1> kFields{
        ValueField("Name", &GetAnimatorBool::Name),
    };
    static constexpr ClassDescriptor kClass = ExpressionClass<GetAnimatorBool>("GetAnimatorBool", kFields, "Animator");
    return kClass;
}

ai::Value GetAnimatorBool::Evaluate(std::int32_t /*id*/, State& state) const {
    const platform::Animator* animator = AnimatorOf(state);
    // Without an animator the && stops early, and Name is not dereferenced.
    return ai::Value(animator != nullptr && animator->GetBool(state.Dereference(Name).TextView()));
}

std::string GetAnimatorBool::GetText(const ValueNamer& brain) const {
    return CallText("GetAnimatorBool", Name, brain);
}

const ClassDescriptor& GetAnimatorFloat::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 1> kFields{
        ValueField("Name", &GetAnimatorFloat::Name),
    };
    static constexpr ClassDescriptor kClass =
        ExpressionClass<GetAnimatorFloat>("GetAnimatorFloat", kFields, "Animator");
    return kClass;
}

ai::Value GetAnimatorFloat::Evaluate(std::int32_t /*id*/, State& state) const {
    const platform::Animator* animator = AnimatorOf(state);
    // A missing animator reads as 0, which the caller cannot tell from a parameter that is 0.
    return ai::Value(animator != nullptr ? animator->GetFloat(state.Dereference(Name).TextView()) : 0.0f);
}

std::string GetAnimatorFloat::GetText(const ValueNamer& brain) const {
    return CallText("GetAnimatorFloat", Name, brain);
}

} // namespace kestrel::ai
