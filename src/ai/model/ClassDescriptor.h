#pragma once
// ClassDescriptor: the static metadata of one action, expression or extension class — its name,
// a factory, its persisted fields, outcome labels and parameters, the one-shot mark, which
// extension classes it admits, its extension class and its editor folder. One constant descriptor
// per class, returned by the class's static StaticClass() and passed to its base constructor;
// ClassRegistry finds descriptors by stored class name.
//
// The records below carry the names of the metadata they stand for; an absent record is an empty
// optional or span.

#include "ai/model/AttachmentField.h"
#include "ai/model/ExtensionClass.h"
#include "ai/model/ValueType.h"

#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace kestrel::ai {

class Attachment;

// Label of the success outcome; it names the node's success trigger (empty: no trigger).
struct SuccessAttribute {
    std::string_view Name;
};
// Label of the failure outcome.
struct FailureAttribute {
    std::string_view Name;
};
// One named, typed value a success hands over; the i-th receives AIResult.Values[i].
struct SuccessParameterAttribute {
    std::string_view Name;
    ValueType Type = ValueType::Unknown;
    bool IsArray = false;
};
struct FailureParameterAttribute {
    std::string_view Name;
    ValueType Type = ValueType::Unknown;
    bool IsArray = false;
};
// Marks a one-shot action: it reports its outcome from its first update.
struct ImmediateAttribute {
    bool IsImmediate = true;
};
struct AllowMoveAttribute {
    bool Allow = true;
};
struct AllowAimAttribute {
    bool Allow = true;
};
struct AllowFireAttribute {
    bool Allow = true;
};
struct AllowAimAndFireAttribute {
    bool Allow = true;
};
struct AllowCrouchAttribute {
    bool Allow = true;
};

// One allow descriptor of an action class, tagged by the extension class it admits (AimAndFire
// stands for AllowAimAndFireAttribute). Kept in declaration order: the first aim or fire descriptor wins.
struct AllowAttribute {
    ExtensionClass Class = ExtensionClass::Move;
    bool Allow = false;

    constexpr AllowAttribute(AllowMoveAttribute a) : Class(ExtensionClass::Move), Allow(a.Allow) {}
    constexpr AllowAttribute(AllowAimAttribute a) : Class(ExtensionClass::Aim), Allow(a.Allow) {}
    constexpr AllowAttribute(AllowFireAttribute a) : Class(ExtensionClass::Fire), Allow(a.Allow) {}
    constexpr AllowAttribute(AllowAimAndFireAttribute a) : Class(ExtensionClass::AimAndFire), Allow(a.Allow) {}
    constexpr AllowAttribute(AllowCrouchAttribute a) : Class(ExtensionClass::Crouch), Allow(a.Allow) {}
};

// The extension's class (extension classes only).
struct ExtensionAttribute {
    ExtensionClass Class = ExtensionClass::Move;
};
// The group under which the class is offered to authors.
struct FolderAttribute {
    std::string_view Folder;
};

enum class AttachmentKind : std::int32_t { Action = 0, Expression = 1, Extension = 2 };

using AttachmentFactory = std::unique_ptr<Attachment> (*)();

// A factory making a default-constructed T.
template <class T> [[nodiscard]] std::unique_ptr<Attachment> CreateAttachment() {
    return std::make_unique<T>();
}

struct ClassDescriptor {
    // The class name as authors and stored brains know it ("MoveTo", "SaveValue").
    std::string_view Name{};
    AttachmentKind Kind = AttachmentKind::Action;
    // Makes a new object of the class with its defaults.
    AttachmentFactory Create = nullptr;
    std::span<const FieldDescriptor> Fields{};
    std::optional<SuccessAttribute> Success{};
    std::optional<FailureAttribute> Failure{};
    std::span<const SuccessParameterAttribute> SuccessParameters{};
    std::span<const FailureParameterAttribute> FailureParameters{};
    std::optional<ImmediateAttribute> Immediate{};
    std::span<const AllowAttribute> Allows{};
    std::optional<ExtensionAttribute> Extension{};
    std::optional<FolderAttribute> Folder{};
};

} // namespace kestrel::ai
