/*
 * Decides whether a configuration text counts as true by comparing it with a fixed word list.
 */
#include "platform/services/ConfigValue.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace kestrel::platform {

bool ConfigValue::BooleanValue() const noexcept {
    static constexpr std::array<std::string_view, 6> kTrue{"true", "1", "yes", "on", "t", "y"};
    const auto sameIgnoringCase = [this](std::string_view word) {
        // The words must stay lower case because only the stored text is lowered: "YES" matches,
        // but "yes " differs in length and fails.
        return std::equal(m_text.begin(), m_text.end(), word.begin(), word.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
        });
    };
    return std::any_of(kTrue.begin(), kTrue.end(), sameIgnoringCase);
}

} // namespace kestrel::platform
