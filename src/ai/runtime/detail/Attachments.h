#pragma once
// The attachment a node holds, seen as an action, extension or expression, without a dynamic cast.
// The run time asks for these on every node update of every character; the class descriptor's kind
// already says what the object is (each class passes its own descriptor to its base).

#include "ai/model/ActionNode.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/ExpressionNode.h"
#include "ai/model/ExtensionNode.h"

#include <cassert>

namespace kestrel::ai::detail {

template <class T> [[nodiscard]] inline const T* AttachmentOfKind(const LayerNode& node, AttachmentKind kind) noexcept {
    const Attachment* attachment = node.GetAttachment();
    if (attachment == nullptr || attachment->Descriptor().Kind != kind) {
        return nullptr;
    }
    assert(dynamic_cast<const T*>(attachment) != nullptr && "descriptor kind does not match the class");
    return static_cast<const T*>(attachment);
}

[[nodiscard]] inline const BaseAction* ActionOf(const ActionNode& node) noexcept {
    return AttachmentOfKind<BaseAction>(node, AttachmentKind::Action);
}

[[nodiscard]] inline const BaseExtension* ExtensionOf(const ExtensionNode& node) noexcept {
    return AttachmentOfKind<BaseExtension>(node, AttachmentKind::Extension);
}

[[nodiscard]] inline const BaseExpression* ExpressionOf(const ExpressionNode& node) noexcept {
    return AttachmentOfKind<BaseExpression>(node, AttachmentKind::Expression);
}

} // namespace kestrel::ai::detail
