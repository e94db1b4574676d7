/*
 * Reads and changes a coin count held in the preference store, keeping no copy between calls.
 * Credit and Spend both start from Balance, so they work from a value of at least 0.
 */
#include "game/Coins.h"

#include "game/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

#include <algorithm>
#include <fmt/format.h>
#include <limits>

namespace kestrel::game {

std::int32_t Coins::Balance(const platform::PrefStore& prefs) {
    return std::max(prefs.GetInt(keys::kCoin, 0), 0);
}

void Coins::WarnIfDamaged(const platform::PrefStore& prefs, platform::Log& log, std::string_view who) {
    if (const std::int32_t stored = prefs.GetInt(keys::kCoin, 0); stored < 0) {
        log.Warning(fmt::format("{}: the stored coin balance {} is negative; 0 is used", who, stored));
    }
}

std::int32_t Coins::Credit(platform::PrefStore& prefs, std::int32_t amount) {
    const std::int32_t balance = Balance(prefs);
    if (amount <= 0) {
        // Returns without writing, so a negative stored value stays in the store until a real
        // credit, purchase or reset replaces it.
        return balance;
    }
    const std::int32_t next = SaturatingAdd(balance, amount);
    prefs.SetInt(keys::kCoin, next);
    return next;
}

std::int32_t Coins::SaturatingAdd(std::int32_t balance, std::int32_t amount) noexcept {
    // Added in 64 bits because the 32-bit sum could overflow: 2147483600 + 100 is capped at
    // 2147483647.
    const std::int64_t sum = std::int64_t{balance} + std::int64_t{amount};
    return static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

bool Coins::Spend(platform::PrefStore& prefs, std::int32_t price) {
    const std::int32_t balance = Balance(prefs);
    // A negative price would raise the balance when subtracted. A price equal to the balance
    // passes and leaves 0.
    if (price < 0 || balance < price) {
        return false;
    }
    prefs.SetInt(keys::kCoin, balance - price);
    return true;
}

void Coins::Reset(platform::PrefStore& prefs) {
    prefs.SetInt(keys::kCoin, 0);
}

} // namespace kestrel::game
