#pragma once
// The one place that changes the coin balance ("coin" in the progress store). Every change reads
// the stored balance and writes the new value at once, so coins credited by another screen in the
// meantime are never lost, and no purchase takes the balance below 0.

#include <cstdint>

namespace kestrel::platform {
class PrefStore;
}

namespace kestrel::game {

class Coins {
public:
    Coins() = delete;

    [[nodiscard]] static std::int32_t Balance(const platform::PrefStore& prefs);
    // Adds amount (a negative amount does nothing); the balance stops at the largest integer
    // rather than wrapping. Returns the new balance.
    static std::int32_t Credit(platform::PrefStore& prefs, std::int32_t amount);
    // Takes price when the balance covers it; false (and nothing changes) otherwise, or when the
    // price is negative.
    static bool Spend(platform::PrefStore& prefs, std::int32_t price);
    // Sets the balance to 0 (the daily-reward reset).
    static void Reset(platform::PrefStore& prefs);
};

} // namespace kestrel::game
