#include "ai/runtime/ExtensionNodeRuntime.h"

#include "ai/model/ExtensionNode.h"
#include "ai/runtime/State.h"
#include "ai/runtime/detail/Attachments.h"

namespace kestrel::ai {
void ExtensionNodeRuntime::Begin(const ExtensionNode& node, State& state, int layer, std::int32_t id) {
    ExtensionState record;
    if (const BaseExtension* extension = detail::ExtensionOf(node)) {
        extension->Begin(state, layer, record);
    }
    if (LayerState* layerState = state.GetLayerState(layer)) {
        layerState->SetState(id, record);
    }
}

void ExtensionNodeRuntime::Update(const ExtensionNode& node, State& state, int layer, std::int32_t id) {
    const BaseExtension* extension = detail::ExtensionOf(node);
    LayerState* layerState = state.GetLayerState(layer);
    if (extension == nullptr || layerState == nullptr) {
        return;
    }
    ExtensionState record = layerState->GetExtensionState(id);
    extension->Update(state, layer, record);
    // The extension may have moved the layer; look the layer up again before storing.
    if (LayerState* after = state.GetLayerState(layer)) {
        after->SetState(id, record);
    }
}

void ExtensionNodeRuntime::End(const ExtensionNode& node, State& state, int layer, std::int32_t id) {
    LayerState* layerState = state.GetLayerState(layer);
    if (layerState == nullptr) {
        return;
    }
    if (const BaseExtension* extension = detail::ExtensionOf(node)) {
        ExtensionState record = layerState->GetExtensionState(id);
        extension->End(state, layer, record);
    }
    if (LayerState* after = state.GetLayerState(layer)) {
        after->RemoveExtensionState(id);
    }
}

} // namespace kestrel::ai
