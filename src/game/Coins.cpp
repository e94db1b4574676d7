#include "game/Coins.h"

#include "game/PrefKeys.h"
#include "platform/store/PrefStore.h"

#include <limits>

namespace kestrel::game {

std::int32_t Coins::Balance(const platform::PrefStore& prefs) {
    return prefs.GetInt(keys::kCoin, 0);
}

std::int32_t Coins::Credit(platform::PrefStore& prefs, std::int32_t amount) {
    const std::int32_t balance = Balance(prefs);
    if (amount <= 0) {
        return balance;
    }
    const std::int32_t room = std::numeric_limits<std::int32_t>::max() - balance;
    const std::int32_t next = amount > room ? std::numeric_limits<std::int32_t>::max() : balance + amount;
    prefs.SetInt(keys::kCoin, next);
    return next;
}

bool Coins::Spend(platform::PrefStore& prefs, std::int32_t price) {
    const std::int32_t balance = Balance(prefs);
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
