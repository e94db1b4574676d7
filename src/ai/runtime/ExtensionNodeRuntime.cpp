#include "ai/runtime/ExtensionNodeRuntime.h"

#include "ai/model/ExtensionNode.h"
#include "ai/runtime/State.h"
#include "ai/runtime/detail/Attachments.h"

namespace kestrel::ai {

// Each operation runs the extension on its stored record in place, holding its slot: an extension
// that moves the layer (leaving its own node, whose End removes the record) still writes only into
// a record of its own, and nothing stale is stored back.

void ExtensionNodeRuntime::Begin(const ExtensionNode& node, State& state, int layer, std::int32_t id) {
    if (LayerState* records = state.GetLayerState(layer)) {
        Begin(node, state, layer, id, *records);
    } else if (const BaseExtension* extension = detail::ExtensionOf(node)) {
        ExtensionState scratch;
        extension->Begin(state, layer, scratch);
    }
}

void ExtensionNodeRuntime::Begin(const ExtensionNode& node, State& state, int layer, std::int32_t id,
                                 LayerState& records) {
    ExtensionSlot& slot = records.StartExtensionSlot(id);
    const State::RecordPin pin(state, slot);
    if (const BaseExtension* extension = detail::ExtensionOf(node)) {
        extension->Begin(state, layer, *slot.Record);
    }
}

void ExtensionNodeRuntime::Update(const ExtensionNode& node, State& state, int layer, std::int32_t id) {
    if (LayerState* records = state.GetLayerState(layer)) {
        Update(node, state, layer, id, *records);
    }
}

void ExtensionNodeRuntime::Update(const ExtensionNode& node, State& state, int layer, std::int32_t id,
                                  LayerState& records) {
    const BaseExtension* extension = detail::ExtensionOf(node);
    if (extension == nullptr) {
        return;
    }
    ExtensionSlot* found = records.FindExtensionSlot(id);
    ExtensionSlot& slot = found != nullptr ? *found : records.StartExtensionSlot(id);
    const State::RecordPin pin(state, slot);
    extension->Update(state, layer, *slot.Record);
}

void ExtensionNodeRuntime::End(const ExtensionNode& node, State& state, int layer, std::int32_t id) {
    if (LayerState* records = state.GetLayerState(layer)) {
        End(node, state, layer, id, *records);
    }
}

void ExtensionNodeRuntime::End(const ExtensionNode& node, State& state, int layer, std::int32_t id,
                               LayerState& records) {
    const BaseExtension* extension = detail::ExtensionOf(node);
    ExtensionSlot* slot = records.FindExtensionSlot(id);
    if (slot == nullptr) {
        // Never begun: nothing to remove.
        if (extension != nullptr) {
            ExtensionState scratch;
            extension->End(state, layer, scratch);
        }
        return;
    }
    const State::RecordPin pin(state, *slot);
    if (extension != nullptr) {
        extension->End(state, layer, *slot->Record);
    }
    // Removed while still held: the hold keeps the records alive even if the End set the state up
    // anew.
    records.RemoveExtensionState(id);
}

} // namespace kestrel::ai
