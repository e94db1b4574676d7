#include "ai/runtime/ExtensionNodeRuntime.h"

#include "ai/model/ExtensionNode.h"
#include "ai/runtime/State.h"
#include "ai/runtime/detail/Attachments.h"

namespace kestrel::ai {

// Each operation runs the extension on its stored record in place, holding its slot: an extension that
// moves the layer (leaving its own node, whose End removes the record) still writes only into a
// record of its own, and nothing stale is stored back.

void ExtensionNodeRuntime::Begin(const ExtensionNode& node, State& state, int layer, std::int32_t id) {
    const BaseExtension* extension = detail::ExtensionOf(node);
    LayerState* layerState = state.GetLayerState(layer);
    if (layerState == nullptr) {
        if (extension != nullptr) {
            ExtensionState scratch;
            extension->Begin(state, layer, scratch);
        }
        return;
    }
    ExtensionSlot& slot = layerState->StartExtensionSlot(id);
    const State::RecordPin pin(state, slot);
    if (extension != nullptr) {
        extension->Begin(state, layer, *slot.Record);
    }
}

void ExtensionNodeRuntime::Update(const ExtensionNode& node, State& state, int layer, std::int32_t id) {
    const BaseExtension* extension = detail::ExtensionOf(node);
    LayerState* layerState = state.GetLayerState(layer);
    if (extension == nullptr || layerState == nullptr) {
        return;
    }
    ExtensionSlot* found = layerState->FindExtensionSlot(id);
    ExtensionSlot& slot = found != nullptr ? *found : layerState->StartExtensionSlot(id);
    const State::RecordPin pin(state, slot);
    extension->Update(state, layer, *slot.Record);
}

void ExtensionNodeRuntime::End(const ExtensionNode& node, State& state, int layer, std::int32_t id) {
    LayerState* layerState = state.GetLayerState(layer);
    if (layerState == nullptr) {
        return;
    }
    if (const BaseExtension* extension = detail::ExtensionOf(node)) {
        if (ExtensionSlot* slot = layerState->FindExtensionSlot(id)) {
            const State::RecordPin pin(state, *slot);
            extension->End(state, layer, *slot->Record);
        } else {
            ExtensionState scratch;
            extension->End(state, layer, scratch);
        }
    }
    if (LayerState* after = state.GetLayerState(layer)) {
        after->RemoveExtensionState(id);
    }
}

} // namespace kestrel::ai
