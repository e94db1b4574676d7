/*
 * Actions that bring a weapon into the character's hands or put it away. ArmGun and ArmMelee share
 * one selection routine, Arm, and differ in the WeaponKind table they pass to it; ArmAnyGun does a
 * shorter search of its own. The choice is made afresh and the input repeated on each update, with
 * Hold returned until the character reports the weapon as equipped. Nothing is kept in the scratch
 * record between updates.
 */
#include "ai/actions/WeaponActions.h"

#include "ai/actions/ActionSupport.h"
#include "ai/runtime/State.h"

namespace kestrel::ai {

using namespace actions;

namespace {

// What ArmGun and ArmMelee look for: a weapon of the kind (a gun, a melee part) and of the type.
struct WeaponKind {
    // Plain function pointers suffice because the lambdas below capture nothing, which also lets
    // both tables be constexpr.
    bool (*IsKind)(const WeaponDescription& weapon);
    bool (*IsType)(const WeaponDescription& weapon, WeaponType type);
};

constexpr WeaponKind kGun{[](const WeaponDescription& weapon) { return !weapon.Gun.IsNone(); },
                          [](const WeaponDescription& weapon, WeaponType type) {
                              // The IsNone test must come first, as it guards the access to the
                              // gun's type.
                              return !weapon.Gun.IsNone() && weapon.Gun->Type() == type;
                          }};

constexpr WeaponKind kMelee{[](const WeaponDescription& weapon) { return weapon.HasMelee(); },
                            [](const WeaponDescription& weapon, WeaponType type) {
                                // Either hand is enough, so a weapon with different types left and
                                // right matches both of them.
                                return (!weapon.LeftMelee.IsNone() && weapon.LeftMelee->Type() == type) ||
                                       (!weapon.RightMelee.IsNone() && weapon.RightMelee->Type() == type);
                            }};

// Called after the input has been given. Holding leads to another update, which repeats the
// selection and the input.
[[nodiscard]] AIResult ArmedOrHold(const Actor& actor) {
    return actor.IsEquipped() ? AIResult::Finish() : AIResult::Hold(0.0f);
}

// The selected weapon when it is of the type; else the first inventory weapon of the type; else,
// unless only, the first of the kind, then the selected one when it is of the kind.
AIResult Arm(Actor& actor, const WeaponKind& kind, WeaponType type, bool only) {
    const WeaponDescription selected = actor.Weapon();
    // A null selection is skipped here, and the search goes on in the inventory.
    if (!selected.IsNull() && kind.IsType(selected, type)) {
        actor.InputEquip();
        return ArmedOrHold(actor);
    }
    const std::span<const WeaponDescription> inventory = actor.Weapons();
    for (const WeaponDescription& weapon : inventory) {
        if (kind.IsType(weapon, type)) {
            // Names the weapon to equip, while the call without an argument above is for the one
            // already selected. Inventory order decides between several matches.
            actor.InputEquip(weapon);
            return ArmedOrHold(actor);
        }
    }
    // Reached only when no weapon of the type was found. If a type is asked for that the character
    // lacks and the inventory holds two other guns, the first of them is equipped; with only set,
    // this step is skipped and the action fails below.
    if (!only) {
        for (const WeaponDescription& weapon : inventory) {
            if (kind.IsKind(weapon)) {
                actor.InputEquip(weapon);
                return ArmedOrHold(actor);
            }
        }
    }
    // By now the inventory has offered nothing usable, so the selected weapon is the last resort.
    // It is accepted when it is of the kind and only is false.
    if (!kind.IsKind(selected) || only) {
        return AIResult::Failure();
    }
    actor.InputEquip();
    return ArmedOrHold(actor);
}

constexpr ClassDescriptor WeaponClass(std::string_view name, AttachmentFactory create,
                                      std::span<const FieldDescriptor> fields) {
    return {.Name = name,
            .Kind = AttachmentKind::Action,
            .Create = create,
            .Fields = fields,
            .Success = SuccessAttribute{"Success"},
            .Failure = FailureAttribute{"Failure"},
            .Allows = kAllowMAC,
            .Folder = FolderAttribute{"Weapon"}};
}

} // namespace

const ClassDescriptor& ArmGun::StaticClass() {
    static constexpr std::array kFields{ValueField("Weapon", &ArmGun::Weapon, {.Types = kWeaponType}),
                                        ValueField("GivenTypeOnly", &ArmGun::GivenTypeOnly, {.Types = kBooleanType})};
    static constexpr ClassDescriptor kClass = WeaponClass("ArmGun", &CreateAttachment<ArmGun>, kFields);
    return kClass;
}

AIResult ArmGun::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    // Both fields are read on each update, so a changed type or flag takes effect while the action
    // is still holding.
    return Arm(*state.Actor(), kGun, state.Dereference(Weapon).Weapon(), state.Dereference(GivenTypeOnly).Bool());
}

const ClassDescriptor& ArmMelee::StaticClass() {
    static constexpr std::array kFields{ValueField("Weapon", &ArmMelee::Weapon, {.Types = kWeaponType}),
                                        ValueField("GivenTypeOnly", &ArmMelee::GivenTypeOnly, {.Types = kBooleanType})};
    static constexpr ClassDescriptor kClass = WeaponClass("ArmMelee", &CreateAttachment<ArmMelee>, kFields);
    return kClass;
}

AIResult ArmMelee::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    return Arm(*state.Actor(), kMelee, state.Dereference(Weapon).Weapon(), state.Dereference(GivenTypeOnly).Bool());
}

const ClassDescriptor& ArmAnyGun::StaticClass() {
    static constexpr ClassDescriptor kClass = WeaponClass("ArmAnyGun", &CreateAttachment<ArmAnyGun>, {});
    return kClass;
}

AIResult ArmAnyGun::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    Actor& actor = *state.Actor();
    // A gun already selected is kept, even when others come earlier in the inventory.
    if (const WeaponDescription selected = actor.Weapon(); !selected.IsNull() && kGun.IsKind(selected)) {
        actor.InputEquip();
        return ArmedOrHold(actor);
    }
    for (const WeaponDescription& weapon : actor.Weapons()) {
        if (kGun.IsKind(weapon)) {
            actor.InputEquip(weapon);
            // Holds without asking whether a weapon is equipped, since that could still be the
            // previous one. Finish comes only from the branch above, once the selected weapon is a
            // gun.
            return AIResult::Hold(0.0f);
        }
    }
    return AIResult::Failure();
}

const ClassDescriptor& Disarm::StaticClass() {
    static constexpr ClassDescriptor kClass{.Name = "Disarm",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<Disarm>,
                                            .Success = SuccessAttribute{"Done"},
                                            .Allows = kAllowMAC,
                                            .Folder = FolderAttribute{"Weapon"}};
    return kClass;
}

// Repeats the request until the character reports that it is unequipped. If it already is, the
// first update finishes. There is no failure result, and the descriptor names none.
AIResult Disarm::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    Actor& actor = *state.Actor();
    actor.InputUnequip();
    return actor.IsUnequipped() ? AIResult::Finish() : AIResult::Hold(0.0f);
}

} // namespace kestrel::ai
