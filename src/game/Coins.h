#pragma once
// The one place that changes the coin balance ("coin" in the progress store). Every change reads
// the stored balance and writes the new value at once, so coins credited by another screen in the
// meantime are never lost, and no purchase takes the balance below 0.

#include <cstdint>
#include <string_view>

namespace kestrel::platform {
class Log;
class PrefStore;
} // namespace kestrel::platform

namespace kestrel::game {

class Coins {
public:
    Coins() = delete;

    // The stored balance; a negative stored value (damaged data) reads as 0, so no credit or
    // purchase starts from below 0.
    [[nodiscard]] static std::int32_t Balance(const platform::PrefStore& prefs);
    // Logs a warning naming who when the stored balance is negative (it then reads as 0).
    static void WarnIfDamaged(const platform::PrefStore& prefs, platform::Log& log, std::string_view who);
    // Adds amount (a negative amount does nothing); the balance stops at the largest integer
    // rather than wrapping. Returns the new balance.
    static std::int32_t Credit(platform::PrefStore& prefs, std::int32_t amount);
    // Takes price when the balance covers it; false (and nothing changes) otherwise, or when the
    // price is negative.
    static bool Spend(platform::PrefStore& prefs, std::int32_t price);
    // balance + amount, stopping at the largest integer rather than wrapping (amount >= 0).
    [[nodiscard]] static std::int32_t SaturatingAdd(std::int32_t balance, std::int32_t amount) noexcept;
    // Sets the balance to 0 (the daily-reward reset).
    static void Reset(platform::PrefStore& prefs);
};

} // namespace kestrel::game
