#pragma once
// A clickable button. A click runs its bindings in order: each names a target object, a
// registered component type on it and one of that type's handlers, with text arguments (see
// ComponentRegistry). Code can also listen with AddListener.
//
// Bindings are scene data and travel with a template copy (re-pointed into the copy); listeners
// belong to the code that added them and stay with the original.

#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Status.h"

#include <functional>
#include <string>
#include <vector>

namespace kestrel::platform {

class ComponentRegistry;
class Engine;

// One handler a click runs, as scene data names it.
struct ButtonBinding {
    Ref<SceneObject> Target;
    std::string Component; // registered type name
    std::string Operation; // handler name
    std::vector<std::string> Args;
};

// Reads a record {"target", "component", "operation", "args"}; "args" may be left out.
bool ReadField(FieldSource& source, ButtonBinding& out);
void RemapField(ButtonBinding& binding, const RefRemap& remap);
// Runs one binding (the handler it names on the target's component); the error says what went
// wrong. Other listener lists of scene data (a laser's hit listeners) run their bindings alike.
Status RunBinding(Engine& engine, const ButtonBinding& binding);

class Button final : public Component {
public:
    static constexpr std::string_view kTypeName = "Button";

    Button() = default;
    Button(const Button& other) : Component(other), interactable(other.interactable), onClick(other.onClick) {}

    // Whether clicks do anything.
    bool interactable = true;
    std::vector<ButtonBinding> onClick;

    // Runs the bindings and listeners when the button is active and interactable; an error when
    // it is not, or when a binding cannot be run (the others still run). A binding that cannot be
    // run is also logged as an error naming the button's object.
    Status Click();
    void AddListener(std::function<void()> listener) { m_listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() noexcept { m_listeners.clear(); }

    static void Register(ComponentRegistry& registry);

private:
    std::vector<std::function<void()>> m_listeners;
};

} // namespace kestrel::platform
