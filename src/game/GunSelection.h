#pragma once
// The weapon shop. One component serves two places:
//   - the menu shop, whose select button (SelectedSkin) stores the choice and starts the mission
//     scene after a short wait;
//   - the in-mission weapon panel, which freezes the game while it is open (WeaponSelection) and
//     equips the chosen weapon on the player character at once (SelectedSkin1).
// It shows one weapon at a time (its showcase model, statistics panel and price), sells locked
// weapons for coins and keeps ownership in the store as "Gun" + n.
//
// Weapon n indexes newGun, newSpec, gunprice, "Gun" + n and the player's inventory entries alike.
// A weapon without a price (gunprice shorter than newGun) cannot be bought: it is logged once at
// start and its buy button does nothing.

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/CharacterInventory.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/ui/Text.h"

#include <string_view>
#include <vector>

namespace kestrel::game {

class GunSelection final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "GunSelection";
    static constexpr float kLoadDelaySeconds = 2.0f; // game time, menu shop select to mission scene
    static constexpr std::string_view kMissionScene = "GamePlay";

    // The shop that started last; designer data only.
    static inline platform::Ref<GunSelection> instance;

    platform::Ref<platform::SceneObject> NextBtn;     // designer data only
    platform::Ref<platform::SceneObject> PreviousBtn; // designer data only
    platform::Ref<platform::SceneObject> PriceBtn;
    platform::Ref<platform::SceneObject> SelectBtn;
    platform::Ref<platform::SceneObject> buy;
    platform::Ref<platform::SceneObject> nocashpanel;
    platform::Ref<platform::SceneObject> touchControlsPanel;
    platform::Ref<platform::SceneObject> GunPanel;
    platform::Ref<platform::SceneObject> Gamecanvus;
    platform::Ref<platform::SceneObject> UnlockAllGunsbtn;
    std::vector<platform::Ref<platform::SceneObject>> newGun;
    std::vector<platform::Ref<platform::SceneObject>> newSpec;
    std::vector<int> gunprice;
    platform::Ref<platform::Text> PriceText;
    platform::Ref<platform::Text> coins;
    int Currentgun = 0;
    int maxGuns = 3;
    platform::Ref<platform::ThirdPersonController> _controller; // found at start on playerObject
    platform::Ref<platform::CharacterInventory> _inventory;     // found at start on playerObject
    platform::Ref<platform::SceneObject> playerObject;

    // Button handlers.
    void Selectpistol();
    void SelectRifle();
    void SelectShortGun();
    // Buys the shown weapon when the balance covers its price; opens nocashpanel otherwise.
    void BuySkin();
    // Menu shop: stores the shown weapon as the choice when it is owned, then starts the mission
    // scene whether or not it was.
    void SelectedSkin();
    // Mission panel: stores the shown weapon as the choice when it is owned, closes the panel,
    // unfreezes the game and equips the stored choice on the player.
    void SelectedSkin1();
    // A rewarded ad for coins, when the ads switch Rewarded_Ad is on.
    void savecoin();
    // Mission panel: closes it without a change.
    void Back();
    // Mission panel: opens it and freezes the game.
    void WeaponSelection();
    void UnlockAllGuns();
    // Loads the mission scene (the delayed end of SelectedSkin).
    void Loading();

    // Shows weapon n's model, statistics and price; an n outside the showcase models does nothing.
    void SetGunActive(int n);

protected:
    void AtCreation() override;
    void Start() override;
    void Update() override;

private:
    [[nodiscard]] bool IsShownGunUnlocked() const;
    void StoreChoiceIfUnlocked();
    // Shows the mission HUD again (touch controls and canvas) and hides the weapon panel.
    void CloseGunPanel();
    // The inventory entry to equip: the stored choice, or weapon 0 (always owned) when the stored
    // number names no weapon of this shop or no inventory entry.
    [[nodiscard]] int StoredChoiceToEquip();
};

} // namespace kestrel::game
