/*
 * Turns extensions that run beside a node's action into weapon inputs for the character. While the
 * weapon is not equipped, an update only asks to equip it; block, strike and fire inputs follow in
 * later updates once it is. BlockExtension and HitExtension need a melee weapon, the other two a
 * selected gun, and only BurstFireExtension keeps scratch values between updates.
 */
#include "ai/actions/FireExtensions.h"

#include "ai/actions/ActionSupport.h"
#include "ai/runtime/State.h"

namespace kestrel::ai {

using namespace actions;

namespace {

// Fills in what the four descriptors share. The melee extensions pass ExtensionClass::Fire, the
// gun extensions AimAndFire.
constexpr ClassDescriptor FireClass(std::string_view name, AttachmentFactory create,
                                    std::span<const FieldDescriptor> fields, ExtensionClass type) {
    return {.Name = name,
            .Kind = AttachmentKind::Extension,
            .Create = create,
            .Fields = fields,
            .Extension = ExtensionAttribute{type}};
}

} // namespace

const ClassDescriptor& BlockExtension::StaticClass() {
    static constexpr ClassDescriptor kClass =
        FireClass("BlockExtension", &CreateAttachment<BlockExtension>, {}, ExtensionClass::Fire);
    return kClass;
}

void BlockExtension::Update(State& state, std::int32_t /*layer*/, ExtensionState& /*values*/) const {
    Actor& actor = *state.Actor();
    if (actor.Weapon().HasMelee()) {
        // One input per update: equipping is requested again each time until IsEquipped reports
        // true, and only then does blocking start.
        actor.IsEquipped() ? actor.InputBlock() : actor.InputEquip();
    }
}

const ClassDescriptor& HitExtension::StaticClass() {
    static constexpr ClassDescriptor kClass =
        FireClass("HitExtension", &CreateAttachment<HitExtension>, {}, ExtensionClass::Fire);
    return kClass;
}

void HitExtension::Update(State& state, std::int32_t /*layer*/, ExtensionState& /*values*/) const {
    Actor& actor = *state.Actor();
    if (actor.Weapon().HasMelee()) {
        actor.IsEquipped() ? actor.InputMelee() : actor.InputEquip();
    }
}

const ClassDescriptor& FireExtension::StaticClass() {
    static constexpr std::array kFields{ValueField("Target", &FireExtension::Target, {.Types = kVectorOrObject})};
    static constexpr ClassDescriptor kClass =
        FireClass("FireExtension", &CreateAttachment<FireExtension>, kFields, ExtensionClass::AimAndFire);
    return kClass;
}

void FireExtension::Update(State& state, std::int32_t /*layer*/, ExtensionState& /*values*/) const {
    Actor& actor = *state.Actor();
    // This check comes before equipping, so a character without a selected gun does not arm itself
    // for nothing.
    if (SelectedGun(actor) == nullptr) {
        return;
    }
    if (actor.IsEquipped()) {
        actor.InputFireAvoidFriendly(state.GetPosition(Target));
    } else {
        actor.InputEquip();
    }
}

const ClassDescriptor& BurstFireExtension::StaticClass() {
    static constexpr std::array kFields{ValueField("Target", &BurstFireExtension::Target, {.Types = kObjectOrVector}),
                                        ValueField("Wait", &BurstFireExtension::Wait, {.Types = kFloatType}),
                                        ValueField("Duration", &BurstFireExtension::Duration, {.Types = kFloatType})};
    static constexpr ClassDescriptor kClass =
        FireClass("BurstFireExtension", &CreateAttachment<BurstFireExtension>, kFields, ExtensionClass::AimAndFire);
    return kClass;
}

void BurstFireExtension::Update(State& state, std::int32_t /*layer*/, ExtensionState& values) const {
    Actor& actor = *state.Actor();
    // Aiming comes before the early returns, so the character keeps tracking Target while it is
    // still equipping or cannot fire.
    actor.InputAim(state.GetPosition(Target));
    if (!actor.IsEquipped()) {
        actor.InputEquip();
        return;
    }
    const BaseGun* gun = SelectedGun(actor);
    // Returning here leaves Time and Count as they are, so a burst interrupted at 0.4 seconds goes
    // on from 0.4.
    if (gun == nullptr || !CanFire(actor, *gun)) {
        return;
    }
    // With the defaults, phase 0 pauses for 0.25 seconds, phase 1 fires for 1 second, phase 2
    // pauses again, and so on.
    StepBurst(state, actor, *gun, state.Dereference(Wait).Float(), state.Dereference(Duration).Float(), values.Time,
              values.Count);
}

} // namespace kestrel::ai
