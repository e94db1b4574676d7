/*
 * Currentgun is the hub of the shop: the weapon buttons change it through SetGunActive, and the
 * price label, the purchase, the ownership test and the stored choice all read it. Ownership and
 * the chosen weapon live in the preference store, which Update reads again each frame, so the
 * buttons follow a purchase without a refresh call. Start has to run before SelectedSkin1, because
 * it finds the controller that equips the weapon.
 */
#include "game/GunSelection.h"

#include "ads/GoogleAds.h"
#include "game/Coins.h"
#include "game/PrefKeys.h"
#include "game/detail/GunUnlock.h"
#include "game/detail/SetShown.h"
#include "game/detail/ShopPurchase.h"
#include "game/detail/ShopText.h"
#include "game/detail/UnlockState.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

#include <fmt/format.h>

namespace kestrel::game {

void GunSelection::AtCreation() {
    // HomeManager::UnlockAllGuns reads this count from the store and uses a default while none has
    // been written.
    GetEngine().GetPrefs().SetInt(keys::kMaxGuns, maxGuns);
}

void GunSelection::Start() {
    platform::Engine& engine = GetEngine();
    platform::PrefStore& prefs = engine.GetPrefs();
    instance = this;
    const std::string who = fmt::format("GunSelection on \"{}\"", GetSceneObject().GetName());
    detail::WarnIfPricesMissing(engine.GetLog(), who, "weapon(s)", gunprice.size(), newGun.size());
    Coins::WarnIfDamaged(prefs, engine.GetLog(), who);
    // SetGunActive returns before it reaches the label when Currentgun lies outside newGun, so
    // this line covers that case.
    detail::SetLabel(PriceText, detail::PriceText(gunprice, Currentgun));
    // Repeated on every start, so that the fallback in StoredChoiceToEquip names a weapon the
    // player owns.
    detail::StoreUnlocked(prefs, keys::GunKey(0));
    if (const platform::SceneObject* player = playerObject.Get()) {
        _controller = player->FindComponent<platform::ThirdPersonController>();
        _inventory = player->FindComponent<platform::CharacterInventory>();
    }
    SetGunActive(Currentgun);
}

void GunSelection::Update() {
    const platform::PrefStore& prefs = GetEngine().GetPrefs();
    detail::SetLabel(coins, Coins::Balance(prefs));
    const bool unlocked = IsShownGunUnlocked();
    detail::SetShown(PriceBtn, !unlocked);
    detail::SetShown(SelectBtn, unlocked);
    detail::SetShown(buy, !unlocked);
    // This only hides the button; nothing in this class shows it again.
    if (prefs.GetInt(keys::kGunsUnlock, 0) == 1) {
        detail::SetShown(UnlockAllGunsbtn, false);
    }
}

void GunSelection::SetGunActive(int n) {
    // Rejected before anything changes, so the previous weapon stays on show. With three models,
    // both -1 and 3 stop here.
    if (n < 0 || n >= static_cast<int>(newGun.size())) {
        return;
    }
    Currentgun = n;
    for (const platform::Ref<platform::SceneObject>& model : newGun) {
        detail::SetShown(model, false);
    }
    for (const platform::Ref<platform::SceneObject>& panel : newSpec) {
        detail::SetShown(panel, false);
    }
    const auto index = static_cast<std::size_t>(n);
    detail::SetShown(newGun[index], true);
    // newSpec may be shorter than newGun; a weapon past its end is shown without a statistics
    // panel.
    if (index < newSpec.size()) {
        detail::SetShown(newSpec[index], true);
    }
    detail::SetLabel(PriceText, detail::PriceText(gunprice, n));
}

bool GunSelection::IsShownGunUnlocked() const {
    return detail::IsUnlocked(GetEngine().GetPrefs(), keys::GunKey(Currentgun));
}

void GunSelection::Selectpistol() {
    SetGunActive(0);
}

void GunSelection::SelectRifle() {
    SetGunActive(1);
}

void GunSelection::SelectShortGun() {
    SetGunActive(2);
}

void GunSelection::BuySkin() {
    detail::BuyItem(GetEngine(), fmt::format("GunSelection on \"{}\"", GetSceneObject().GetName()), gunprice,
                    Currentgun, keys::GunKey(Currentgun), nocashpanel, PriceText);
}

void GunSelection::StoreChoiceIfUnlocked() {
    // For a locked weapon the earlier choice stays in the store, and SelectedSkin1 then equips
    // that one.
    if (IsShownGunUnlocked()) {
        GetEngine().GetPrefs().SetInt(keys::kCurrentgun, Currentgun);
    }
}

void GunSelection::SelectedSkin() {
    StoreChoiceIfUnlocked();
    platform::Time& time = GetEngine().GetTime();
    time.SetTimeScale(1.0f);
    // The wait counts game time, so a clock still stopped by WeaponSelection would hold the load
    // back; hence the scale of 1 first.
    CallLater([this] { Loading(); }, kLoadDelaySeconds, "Loading");
    time.SetTimeScale(1.0f);
}

void GunSelection::Loading() {
    static_cast<void>(GetEngine().LoadScene(kMissionScene)); // a failure is on the log
}

void GunSelection::SelectedSkin1() {
    StoreChoiceIfUnlocked();
    CloseGunPanel();
    GetEngine().GetTime().SetTimeScale(1.0f);
    if (platform::ThirdPersonController* controller = _controller.Get()) {
        controller->Equip(StoredChoiceToEquip());
    }
}

int GunSelection::StoredChoiceToEquip() {
    platform::Engine& engine = GetEngine();
    const int stored = engine.GetPrefs().GetInt(keys::kCurrentgun, 0);
    const platform::CharacterInventory* inventory = _inventory.Get();
    // A missing inventory counts as zero entries, but the test below then skips the entry limit
    // and leaves maxGuns as the only upper bound.
    const int entries = inventory != nullptr ? static_cast<int>(inventory->Weapons.size()) : 0;
    // With maxGuns 3 and two inventory entries, a stored 2 passes the first limit but fails the
    // second, so weapon 0 is equipped.
    if (stored >= 0 && stored < maxGuns && (inventory == nullptr || stored < entries)) {
        return stored;
    }
    engine.GetLog().Warning(fmt::format("GunSelection on \"{}\": the stored weapon choice {} names no weapon; weapon 0 "
                                        "is equipped",
                                        GetSceneObject().GetName(), stored));
    return 0;
}

void GunSelection::savecoin() {
    if (ads::GoogleAds* adsManager = ads::GoogleAds::Instance(); adsManager != nullptr && adsManager->Rewarded_Ad) {
        adsManager->ShowRewardedAd(0);
    }
}

void GunSelection::CloseGunPanel() {
    detail::SetShown(touchControlsPanel, true);
    detail::SetShown(GunPanel, false);
    detail::SetShown(Gamecanvus, true);
}

void GunSelection::Back() {
    GetEngine().GetTime().SetTimeScale(1.0f);
    CloseGunPanel();
}

void GunSelection::WeaponSelection() {
    GetEngine().GetTime().SetTimeScale(0.0f);
    detail::SetShown(touchControlsPanel, false);
    detail::SetShown(GunPanel, true);
    detail::SetShown(Gamecanvus, false);
}

void GunSelection::UnlockAllGuns() {
    // The count is passed as a callable, so the helper gets the value maxGuns has at the moment of
    // each call.
    detail::UnlockAllGuns(GetEngine().GetPrefs(), GetEngine().GetLog(), [this] { return maxGuns; });
}

} // namespace kestrel::game
