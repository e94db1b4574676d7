#pragma once
// What the weapon and skin shops share: designer price lists that may be shorter than the item
// lists, and buying the shown item for coins.

#include "game/Coins.h"
#include "game/detail/SetShown.h"
#include "game/detail/ShopText.h"
#include "game/detail/UnlockState.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::game::detail {

// The price of item n; none when the list has no entry for it.
[[nodiscard]] inline std::optional<int> PriceAt(const std::vector<int>& prices, int n) {
    if (n < 0 || n >= static_cast<int>(prices.size())) {
        return std::nullopt;
    }
    return prices[static_cast<std::size_t>(n)];
}

// The price label's text for item n: its price, or nothing for an item without one.
[[nodiscard]] inline std::string PriceText(const std::vector<int>& prices, int n) {
    const std::optional<int> price = PriceAt(prices, n);
    return price ? std::to_string(*price) : std::string();
}

// At start: a price list shorter than the items is logged once (who names the shop).
inline void WarnIfPricesMissing(platform::Log& log, std::string_view who, std::string_view items, std::size_t prices,
                                std::size_t count) {
    if (prices < count) {
        log.Warning(
            fmt::format("{}: {} price(s) for {} {}; one without a price cannot be bought", who, prices, count, items));
    }
}

// Buys item n (unlock key unlockKey) when the balance covers its price: takes the coins, stores
// the item as unlocked and sets the price label to "0". Too few coins open noCashPanel and change
// nothing else; an item without a valid price is logged and nothing changes.
inline void BuyItem(platform::Engine& engine, std::string_view who, const std::vector<int>& prices, int n,
                    std::string_view unlockKey, const platform::Ref<platform::SceneObject>& noCashPanel,
                    const platform::Ref<platform::Text>& priceText) {
    const std::optional<int> price = PriceAt(prices, n);
    if (!price || *price < 0) {
        engine.GetLog().Warning(fmt::format("{}: item {} has no valid price and cannot be bought", who, n));
        return;
    }
    platform::PrefStore& prefs = engine.GetPrefs();
    if (!Coins::Spend(prefs, *price)) {
        SetShown(noCashPanel, true);
        return;
    }
    StoreUnlocked(prefs, unlockKey);
    SetLabel(priceText, 0);
}

} // namespace kestrel::game::detail
