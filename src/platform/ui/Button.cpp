#include "platform/ui/Button.h"

#include <exception>

#include <fmt/format.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace kestrel::platform {

bool ReadField(FieldSource& source, ButtonBinding& out) {
    ButtonBinding binding;
    FieldSource* target = source.Member("target", true);
    FieldSource* component = source.Member("component", true);
    FieldSource* operation = source.Member("operation", true);
    if (target == nullptr || component == nullptr || operation == nullptr) {
        return false;
    }
    bool ok = ReadField(*target, binding.Target);
    ok = ReadField(*component, binding.Component) && ok;
    ok = ReadField(*operation, binding.Operation) && ok;
    if (FieldSource* args = source.Member("args", false)) {
        ok = ReadField(*args, binding.Args) && ok;
    }
    if (ok) {
        out = std::move(binding);
    }
    return ok;
}

void RemapField(ButtonBinding& binding, const RefRemap& remap) { RemapField(binding.Target, remap); }

namespace {

// Runs one binding; empty on success, otherwise what went wrong.
std::string RunBinding(Engine& engine, const ButtonBinding& binding) {
    SceneObject* target = binding.Target.Get();
    if (target == nullptr) {
        return "no target object";
    }
    Component* component = target->FindComponentByName(binding.Component);
    if (component == nullptr) {
        return fmt::format("\"{}\" has no {}", target->GetName(), binding.Component);
    }
    const ComponentType* type = engine.GetRegistry().Find(binding.Component);
    const ComponentHandler* handler = type != nullptr ? type->FindHandler(binding.Operation) : nullptr;
    if (handler == nullptr) {
        return fmt::format("{} has no handler {}", binding.Component, binding.Operation);
    }
    std::string error;
    try {
        if (handler->Call(*component, binding.Args, error)) {
            return {};
        }
    } catch (const std::exception& thrown) {
        error = fmt::format("threw: {}", thrown.what());
    }
    return fmt::format("{}.{} {}", binding.Component, binding.Operation, error);
}

} // namespace

bool Button::Click(std::string& error) {
    const std::string& name = GetSceneObject().GetName();
    if (!IsShownAndEnabled()) {
        error = fmt::format("button \"{}\" is hidden or disabled", name);
        return false;
    }
    if (!interactable) {
        error = fmt::format("button \"{}\" is not interactable", name);
        return false;
    }
    Engine& engine = GetEngine();
    // Copies: a handler may change this button's bindings or listeners while they run.
    const std::vector<ButtonBinding> bindings = onClick;
    const std::vector<std::function<void()>> listeners = m_listeners;
    std::string failures;
    const auto fail = [&](std::string what) {
        engine.GetLog().Error(fmt::format("Button \"{}\": {}", name, what));
        failures += failures.empty() ? what : "; " + what;
    };
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        if (std::string what = RunBinding(engine, bindings[i]); !what.empty()) {
            fail(fmt::format("binding {}: {}", i, what));
        }
    }
    for (const auto& listener : listeners) {
        try {
            listener();
        } catch (const std::exception& thrown) {
            fail(fmt::format("a listener threw: {}", thrown.what()));
        }
    }
    if (!failures.empty()) {
        error = std::move(failures);
        return false;
    }
    return true;
}

void Button::Register(ComponentRegistry& registry) {
    registry.Register<Button>().Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);
}

} // namespace kestrel::platform
