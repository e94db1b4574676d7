/*
 * Supplies do-nothing run hooks for extensions and reads class metadata from descriptors: an
 * extension's own class and short name, stored at construction, and the kinds of extension a class
 * admits. The four Allows queries share one search over the descriptor's allow list and differ
 * only in the classes they look for.
 */
#include "ai/model/BaseExtension.h"

#include "ai/model/ClassDescriptor.h"

namespace kestrel::ai {

namespace {

constexpr std::string_view kExtensionSuffix = "Extension";

// Allow of the first descriptor whose class is one of the two given; false without one.
bool FirstAllow(const ClassDescriptor& type, ExtensionClass specific, ExtensionClass combined) noexcept {
    // List order decides: with AimAndFire set to false ahead of Aim set to true, AllowsAim stops
    // at the first entry and returns false.
    for (const AllowAttribute& allow : type.Allows) {
        if (allow.Class == specific || allow.Class == combined) {
            return allow.Allow;
        }
    }
    return false;
}

} // namespace

BaseExtension::BaseExtension(const ClassDescriptor& descriptor) noexcept
    : Attachment(descriptor), _class(GetClass(descriptor)), _name(GetName(descriptor)) {}

void BaseExtension::Begin(State& /*state*/, std::int32_t /*layer*/, ExtensionState& /*values*/) const {}

void BaseExtension::Update(State& /*state*/, std::int32_t /*layer*/, ExtensionState& /*values*/) const {}

void BaseExtension::End(State& /*state*/, std::int32_t /*layer*/, ExtensionState& /*values*/) const {}

std::string_view BaseExtension::GetName(const ClassDescriptor& type) noexcept {
    std::string_view name = type.Name;
    // MoveExtension becomes Move, while a class called just Extension keeps its name instead of
    // ending up with an empty one.
    if (name.size() > kExtensionSuffix.size() && name.ends_with(kExtensionSuffix)) {
        name.remove_suffix(kExtensionSuffix.size());
    }
    return name;
}

ExtensionClass BaseExtension::GetClass(const ClassDescriptor& type) noexcept {
    return type.Extension ? type.Extension->Class : ExtensionClass::Move;
}

bool BaseExtension::AllowsMove(const ClassDescriptor& type) noexcept {
    // Move has no combined class, so the same value fills both parameters.
    return FirstAllow(type, ExtensionClass::Move, ExtensionClass::Move);
}

bool BaseExtension::AllowsAim(const ClassDescriptor& type) noexcept {
    return FirstAllow(type, ExtensionClass::Aim, ExtensionClass::AimAndFire);
}

bool BaseExtension::AllowsFire(const ClassDescriptor& type) noexcept {
    return FirstAllow(type, ExtensionClass::Fire, ExtensionClass::AimAndFire);
}

bool BaseExtension::AllowsCrouch(const ClassDescriptor& type) noexcept {
    return FirstAllow(type, ExtensionClass::Crouch, ExtensionClass::Crouch);
}

} // namespace kestrel::ai
