/*
 * Turns a click into handler calls on scene components. ReadField builds a binding from scene data
 * and RunBinding resolves its target, component and handler in turn, stopping with an error at the
 * first one it cannot find. Click runs all bindings before the code listeners and gathers failures
 * instead of stopping at one.
 */
#include "platform/ui/Button.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

#include <exception>
#include <fmt/format.h>

namespace kestrel::platform {

bool ReadField(FieldSource& source, ButtonBinding& out) {
    ButtonBinding binding;
    FieldSource* target = source.Member("target", true);
    FieldSource* component = source.Member("component", true);
    FieldSource* operation = source.Member("operation", true);
    if (target == nullptr || component == nullptr || operation == nullptr) {
        return false;
    }
    // Each read stands before "&& ok", so a field that fails does not short-circuit the reads
    // after it.
    bool ok = ReadField(*target, binding.Target);
    ok = ReadField(*component, binding.Component) && ok;
    ok = ReadField(*operation, binding.Operation) && ok;
    if (FieldSource* args = source.Member("args", false)) {
        ok = ReadField(*args, binding.Args) && ok;
    }
    // The caller's binding changes only when every field was read; after a failure it keeps its
    // old contents.
    if (ok) {
        out = std::move(binding);
    }
    return ok;
}

void RemapField(ButtonBinding& binding, const RefRemap& remap) {
    RemapField(binding.Target, remap);
}

Status RunBinding(Engine& engine, const ButtonBinding& binding) {
    SceneObject* target = binding.Target.Get();
    if (target == nullptr) {
        return Status::Error("no target object");
    }
    Component* component = target->FindComponentByName(binding.Component);
    if (component == nullptr) {
        return Status::Error(fmt::format("\"{}\" has no {}", target->GetName(), binding.Component));
    }
    // Handlers are kept with the registered type, not the component instance, so the name is
    // looked up a second time here. An unregistered type ends in the same error as an unknown
    // handler.
    const ComponentType* type = engine.GetRegistry().Find(binding.Component);
    const ComponentHandler* handler = type != nullptr ? type->FindHandler(binding.Operation) : nullptr;
    if (handler == nullptr) {
        return Status::Error(fmt::format("{} has no handler {}", binding.Component, binding.Operation));
    }
    // A returned error and a thrown exception meet in this one string, so both get the same
    // prefix: a handler X.Y that throws "bad" gives "X.Y threw: bad".
    std::string error;
    try {
        const Status called = handler->Call(*component, binding.Args);
        if (called) {
            return Status::Ok();
        }
        error = called.Message();
    } catch (const std::exception& thrown) {
        error = fmt::format("threw: {}", thrown.what());
    }
    return Status::Error(fmt::format("{}.{} {}", binding.Component, binding.Operation, error));
}

Status Button::Click() {
    const std::string& name = GetSceneObject().GetName();
    if (!IsShownAndEnabled()) {
        return Status::Error(fmt::format("button \"{}\" is hidden or disabled", name));
    }
    if (!interactable) {
        return Status::Error(fmt::format("button \"{}\" is not interactable", name));
    }
    Engine& engine = GetEngine();
    // Copies: a handler may change this button's bindings or listeners while they run.
    const std::vector<ButtonBinding> bindings = onClick;
    const std::vector<std::function<void()>> listeners = m_listeners;
    std::string failures;
    // Logs each failure on its own and also joins them for the caller. If bindings 0 and 2 lack a
    // target, the result reads "binding 0: no target object; binding 2: no target object".
    const auto fail = [&](std::string what) {
        engine.GetLog().Error(fmt::format("Button \"{}\": {}", name, what));
        failures += failures.empty() ? what : "; " + what;
    };
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        if (const Status ran = RunBinding(engine, bindings[i]); !ran) {
            fail(fmt::format("binding {}: {}", i, ran.Message()));
        }
    }
    for (const auto& listener : listeners) {
        // Caught per listener, so one that throws does not keep the later ones from running.
        try {
            listener();
        } catch (const std::exception& thrown) {
            fail(fmt::format("a listener threw: {}", thrown.what()));
        }
    }
    if (!failures.empty()) {
        return Status::Error(std::move(failures));
    }
    return Status::Ok();
}

void Button::Register(ComponentRegistry& registry) {
    registry.Register<Button>().Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);
}

} // namespace kestrel::platform
