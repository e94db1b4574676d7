#pragma once
// The outcome metadata and result the three cover finders share: success "Found" with the cover's
// scene object (Object) and the chosen standing point (Position), failure "Failed".

#include "ai/model/AIResult.h"
#include "ai/model/AttachmentField.h"
#include "ai/model/ClassDescriptor.h"

#include <array>
#include <glm/vec3.hpp>
#include <span>
#include <string_view>

namespace kestrel::ai::coverfound {

inline constexpr std::array<SuccessParameterAttribute, 2> kParameters{{
    {.Name = "Object", .Type = ValueType::SceneObject},
    {.Name = "Position", .Type = ValueType::Vector3},
}};

// The class descriptor of a finder: one-shot, in the "Find" folder, with the outcomes above.
template <class T>
[[nodiscard]] constexpr ClassDescriptor FinderClass(std::string_view name, std::span<const FieldDescriptor> fields) {
    return {.Name = name,
            .Kind = AttachmentKind::Action,
            .Create = &CreateAttachment<T>,
            .Fields = fields,
            .Success = SuccessAttribute{"Found"},
            .Failure = FailureAttribute{"Failed"},
            .SuccessParameters = kParameters,
            .Immediate = ImmediateAttribute{},
            .Folder = FolderAttribute{"Find"}};
}

// Success with the cover and point, or failure without a cover.
[[nodiscard]] inline AIResult Result(const ObjectRef& cover, glm::vec3 point) {
    if (!cover) {
        return AIResult::Failure();
    }
    return AIResult::Success({Value(cover), Value(point, ValueType::Vector3)});
}

} // namespace kestrel::ai::coverfound
