/*
 * Finds component types, fields and handlers by name and turns argument text into typed values.
 * Registration passes through Add, whose result the builder then fills; a handler call parses each
 * argument with the ParseArg overload for its parameter and runs only if all succeed.
 */
#include "platform/core/ComponentRegistry.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kestrel::platform {

// The first field of that name wins. The pointer aims into Fields, so adding a field can
// invalidate it.
const ComponentField* ComponentType::FindField(std::string_view name) const noexcept {
    const auto found =
        std::find_if(Fields.begin(), Fields.end(), [name](const ComponentField& f) { return f.Name == name; });
    return found != Fields.end() ? &*found : nullptr;
}

const ComponentHandler* ComponentType::FindHandler(std::string_view name) const noexcept {
    const auto found =
        std::find_if(Handlers.begin(), Handlers.end(), [name](const ComponentHandler& h) { return h.Name == name; });
    return found != Handlers.end() ? &*found : nullptr;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const noexcept {
    const auto found = std::find_if(m_types.begin(), m_types.end(),
                                    [name](const std::unique_ptr<ComponentType>& type) { return type->Name == name; });
    return found != m_types.end() ? found->get() : nullptr;
}

ComponentType& ComponentRegistry::Add(ComponentType type) {
    const auto found = std::find_if(m_types.begin(), m_types.end(), [&](const std::unique_ptr<ComponentType>& held) {
        return held->Name == type.Name;
    });
    // Replacing the content in place keeps earlier pointers to this type valid, though not
    // pointers to its old fields or handlers.
    if (found != m_types.end()) {
        **found = std::move(type);
        return **found;
    }
    // Each type has its own allocation, so pointers from Find survive the growth of the list.
    m_types.push_back(std::make_unique<ComponentType>(std::move(type)));
    return *m_types.back();
}

namespace detail {

bool ParseArg(std::string_view text, int& out) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used: "12" gives 12, while "12x" stops at the x and fails, as does an
    // empty text.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool ParseArg(std::string_view text, float& out) {
    // from_chars is locale-independent: "2.5" means two and a half everywhere.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also reads "inf" and "nan", which isfinite turns down.
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(out);
}

bool ParseArg(std::string_view text, bool& out) {
    if (text == "true" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

} // namespace detail

} // namespace kestrel::platform
