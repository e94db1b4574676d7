#include "platform/kit/CharacterListener.h"

#include "platform/core/SceneObject.h"

#include <vector>

namespace kestrel::platform {

void DispatchToListeners(const SceneObject& object, const std::function<void(CharacterListener&)>& notify) {
    // A listener may add or destroy components while it is told; work on a snapshot of handles.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : object.Components()) {
        if (dynamic_cast<CharacterListener*>(component.get()) != nullptr) {
            receivers.emplace_back(component.get());
        }
    }
    for (const Ref<Component>& receiver : receivers) {
        if (auto* listener = dynamic_cast<CharacterListener*>(receiver.Get())) {
            notify(*listener);
        }
    }
}

} // namespace kestrel::platform
