/*
 * Runs a shop page for character skins, with the preference store as the only record of what is
 * owned. Paging changes CurrentSkin and calls ShowSkin for the texture and price, while Update
 * derives the visibility of the buttons from CurrentSkin and the store every frame. Buying or
 * unlocking therefore only has to write to the store, and the buttons follow on the next Update.
 */
#include "game/ChangeTexture.h"

#include "ads/GoogleAds.h"
#include "game/Coins.h"
#include "game/PrefKeys.h"
#include "game/detail/SetShown.h"
#include "game/detail/ShopPurchase.h"
#include "game/detail/ShopText.h"
#include "game/detail/SkinTexture.h"
#include "game/detail/UnlockState.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/store/PrefStore.h"

#include <fmt/format.h>

namespace kestrel::game {

void ChangeTexture::Start() {
    platform::Engine& engine = GetEngine();
    const std::string who = fmt::format("ChangeTexture on \"{}\"", GetSceneObject().GetName());
    detail::WarnIfPricesMissing(engine.GetLog(), who, "skin(s)", SkinPrice.size(), newTexture.size());
    Coins::WarnIfDamaged(engine.GetPrefs(), engine.GetLog(), who);
    ShowSkin(CurrentSkin);
    detail::StoreUnlocked(engine.GetPrefs(), keys::SkinKey(0));
}

void ChangeTexture::Update() {
    platform::PrefStore& prefs = GetEngine().GetPrefs();
    // With 5 skins, skin 4 gives 4 + 1 == 5 and hides the next button.
    detail::SetShown(NextBtn, CurrentSkin + 1 != SkinCount());
    detail::SetShown(PreviousBtn, CurrentSkin != 0);
    const bool unlocked = detail::IsUnlocked(prefs, keys::SkinKey(CurrentSkin));
    detail::SetShown(PriceBtn, !unlocked);
    detail::SetShown(SelectBtn, unlocked);
    // Polled because the flag can also be set outside this shop while the page is open.
    if (prefs.GetInt(keys::kSkinsBuy, 0) == 1) {
        detail::SetShown(UnlockskinsBtn, false);
        StoreAllUnlocked();
    }
}

void ChangeTexture::ShowSkin(int n) {
    // A designer's start skin outside the list shows nothing new: the showcase keeps its texture.
    if (n < 0 || n >= SkinCount()) {
        return;
    }
    if (const platform::SceneObject* showcase = Player.Get()) {
        // The cast to an unsigned index relies on the range check above; a negative n would become
        // a huge index.
        detail::SetMainTexture(showcase->FindComponent<platform::Renderer>(), newTexture[static_cast<std::size_t>(n)]);
    }
    detail::SetLabel(PriceText, detail::PriceText(SkinPrice, n));
}

void ChangeTexture::Next() {
    // SkinCount is signed, so an empty list gives 0 < -1, which is false; an unsigned size minus 1
    // would wrap and let the page move on.
    if (CurrentSkin < SkinCount() - 1) {
        CurrentSkin += 1;
        ShowSkin(CurrentSkin);
        GetEngine().GetLog().Info(std::to_string(CurrentSkin));
    }
}

void ChangeTexture::Previous() {
    if (CurrentSkin > 0) {
        CurrentSkin -= 1;
        ShowSkin(CurrentSkin);
    }
}

void ChangeTexture::BuySkin() {
    detail::BuyItem(GetEngine(), fmt::format("ChangeTexture on \"{}\"", GetSceneObject().GetName()), SkinPrice,
                    CurrentSkin, keys::SkinKey(CurrentSkin), NoCoins, PriceText);
}

void ChangeTexture::SelectedSkin() {
    platform::PrefStore& prefs = GetEngine().GetPrefs();
    // The select button is hidden for locked skins, but the store is checked again here so that a
    // locked skin is never recorded as the choice.
    if (detail::IsUnlocked(prefs, keys::SkinKey(CurrentSkin))) {
        prefs.SetInt(keys::kCurrentSkin, CurrentSkin);
    }
}

void ChangeTexture::StoreAllUnlocked() {
    platform::PrefStore& prefs = GetEngine().GetPrefs();
    for (int n = 0; n < SkinCount(); ++n) {
        // Runs every frame while "SkinsBuy" is set: write only what changes.
        if (const std::string key = keys::SkinKey(n); !detail::IsUnlocked(prefs, key)) {
            detail::StoreUnlocked(prefs, key);
        }
    }
}

void ChangeTexture::UnlockSkins() {
    StoreAllUnlocked();
    // The lasting flag makes Update unlock the whole list again, so skins added to newTexture
    // later are covered too.
    GetEngine().GetPrefs().SetInt(keys::kSkinsBuy, 1);
}

void ChangeTexture::ONshowRewardedad() {
    detail::SetShown(NoCoins, false);
    // The ads manager may not exist; the panel is closed in either case.
    if (ads::GoogleAds* adsManager = ads::GoogleAds::Instance()) {
        adsManager->ShowRewardedAd(0);
    }
}

} // namespace kestrel::game
