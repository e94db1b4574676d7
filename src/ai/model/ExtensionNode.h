#pragma once
// ExtensionNode: holds one extension that runs alongside an action node's action. Owned by the
// brain's Extensions map; action nodes list it by identifier.

#include "ai/model/BaseExtension.h"
#include "ai/model/LayerNode.h"

#include <cstdint>
#include <memory>

namespace kestrel::ai {

class ExtensionNode final : public LayerNode {
public:
    ExtensionNode() = default;
    explicit ExtensionNode(std::unique_ptr<BaseExtension> extension) : LayerNode(std::move(extension)) {}

    // The held extension, or none.
    [[nodiscard]] const BaseExtension* Extension() const noexcept { return AttachmentAs<BaseExtension>(); }

    // Editor bookkeeping; the game never sets it.
    std::int32_t Owner = 0;
};

} // namespace kestrel::ai
