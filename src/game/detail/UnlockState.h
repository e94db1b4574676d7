#pragma once
// The string unlock keys of the shops ("Gun" + n, "skin" + n): only the exact text "Unlocked"
// counts as owned; a missing key reads as "Locked", and any other text is locked too.

#include "game/PrefKeys.h"
#include "platform/store/PrefStore.h"

#include <string_view>

namespace kestrel::game::detail {

[[nodiscard]] inline bool IsUnlocked(const platform::PrefStore& prefs, std::string_view key) {
    return prefs.GetString(key, keys::kLocked) == keys::kUnlocked;
}

inline void StoreUnlocked(platform::PrefStore& prefs, std::string_view key) {
    prefs.SetString(key, keys::kUnlocked);
}

} // namespace kestrel::game::detail
