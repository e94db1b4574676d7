#pragma once
// One remote-configuration value. A key the active configuration lacks reads as the empty value:
// "" as a string, false as a boolean.

#include <string>
#include <string_view>

namespace kestrel::platform {

class ConfigValue {
public:
    ConfigValue() = default;
    explicit ConfigValue(std::string text) : m_text(std::move(text)) {}

    [[nodiscard]] const std::string& StringValue() const noexcept { return m_text; }
    // "true", "1", "yes", "on", "t", "y" (any case) read as true; everything else as false.
    [[nodiscard]] bool BooleanValue() const noexcept;

private:
    std::string m_text;
};

} // namespace kestrel::platform
