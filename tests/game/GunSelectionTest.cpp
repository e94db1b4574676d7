// The weapon shop: buying at and around the balance, a price list shorter than the weapons, and
// the mission panel equipping the stored choice (or weapon 0 when the stored number is damaged).

#include "game/GunSelection.h"

#include "ShellFixture.h"
#include "game/PrefKeys.h"
#include "platform/kit/CharacterInventory.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/Gun.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/ui/Text.h"
#include "support/KitCharacter.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrel::game {
namespace {

// Runs the weapon shop against a stored balance, first alone and then with a player who carries
// weapons. Open builds a shop of three weapons and keeps references to its no-cash panel and price
// text, so tests can press the shop's handlers and read the outcome from the store, the panel and
// the text. GunPanelTest adds a player on top, and there the outcome is the weapon in the player's
// hand. Weapon numbers count from 0 and index the shop's weapons, its prices and the stored gun
// keys alike.
class GunSelectionTest : public testing::ShellFixture {
protected:
    // A shop of three weapons with the given prices; starts it when start is set.
    GunSelection& Open(std::vector<int> prices, bool start = true) {
        platform::SceneObject& root = engine.CreateObject("Shop");
        auto& shop = root.AddComponent<GunSelection>();
        for (int n = 0; n < 3; ++n) {
            shop.newGun.emplace_back(&engine.CreateObject("newGun" + std::to_string(n), &root.GetTransform()));
        }
        shop.gunprice = std::move(prices);
        noCash = &engine.CreateObject("nocashpanel", &root.GetTransform());
        // Hidden at first, so a shown panel later can have come from a refused purchase.
        noCash->SetShown(false);
        shop.nocashpanel = noCash.Get();
        priceText = &engine.CreateObject("PriceText", &root.GetTransform()).AddComponent<platform::Text>();
        shop.PriceText = priceText.Get();
        // Without the step the shop exists but has not started, which lets a caller change its
        // fields or add a player first.
        if (start) {
            engine.Step();
        }
        return shop;
    }

    platform::Ref<platform::SceneObject> noCash;
    platform::Ref<platform::Text> priceText;
};

// One purchase of weapon 1: the balance and price before it, and the outcome expected after it.
// PriceTextAfter is "0" once the weapon is owned and still the price when the purchase was
// refused.
struct BuyCase {
    const char* Name;
    int Balance;
    int Price;
    bool Bought;
    int BalanceAfter;
    const char* PriceTextAfter;
};

class GunSelectionBuy : public GunSelectionTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(GunSelectionBuy, TakesThePriceOnlyWhenTheBalanceCoversIt) {
    const BuyCase& c = GetParam();
    Prefs().SetInt(keys::kCoin, c.Balance);
    // The price under test goes in slot 1, the weapon SelectRifle picks.
    GunSelection& shop = Open({0, c.Price, 2500});
    shop.SelectRifle();
    shop.BuySkin();
    EXPECT_EQ(Prefs().GetInt(keys::kCoin), c.BalanceAfter);
    EXPECT_EQ(Prefs().GetString(keys::GunKey(1)) == keys::kUnlocked, c.Bought);
    // The no-cash panel is the exact opposite of a purchase: shown when refused, hidden when the
    // weapon was bought.
    EXPECT_EQ(noCash->IsShownSelf(), !c.Bought);
    EXPECT_EQ(priceText->text, c.PriceTextAfter);
}

// A balance of 1000 buys at 1000 and leaves 0, 999 is one short and stays as it was, and 1001
// leaves 1. The damaged balance of -5 must neither buy at price 1 nor be rewritten.
INSTANTIATE_TEST_SUITE_P(Balances, GunSelectionBuy,
                         ::testing::Values(BuyCase{"ExactlyThePrice", 1000, 1000, true, 0, "0"},
                                           BuyCase{"OneShort", 999, 1000, false, 999, "1000"},
                                           BuyCase{"OneOver", 1001, 1000, true, 1, "0"},
                                           BuyCase{"NegativeStoredBalance", -5, 1, false, -5, "1"}),
                         [](const auto& testCase) { return std::string(testCase.param.Name); });

TEST_F(GunSelectionTest, AWeaponWithoutAPriceCannotBeBought) {
    Prefs().SetInt(keys::kCoin, 5000);
    // One price for three weapons: weapon 0 is covered, weapons 1 and 2 have none. The shop
    // reports the mismatch once at its start and still opens.
    GunSelection& shop = Open({0});
    EXPECT_EQ(WarningsWith("1 price(s) for 3 weapon(s)"), 1);
    shop.SelectRifle();
    EXPECT_EQ(priceText->text, "");
    shop.BuySkin();
    // A missing price must not count as free: the coins stay, no gun key is written and the
    // refusal is logged.
    EXPECT_EQ(Prefs().GetInt(keys::kCoin), 5000);
    EXPECT_FALSE(Prefs().HasKey(keys::GunKey(1)));
    EXPECT_EQ(WarningsWith("item 1 has no valid price"), 1);
}

TEST_F(GunSelectionTest, FirstStartOwnsThePistolAndStoresTheWeaponCount) {
    GunSelection& shop = Open({0, 1000, 2500}, false);
    // The count of 3 was already stored while Open added the component, so this change comes too
    // late to be saved even though the shop has not started yet.
    shop.maxGuns = 5;
    engine.Step();
    EXPECT_EQ(Prefs().GetInt(keys::kMaxGuns), 3) << "stored at creation, before the field was changed";
    EXPECT_EQ(Prefs().GetString(keys::GunKey(0)), keys::kUnlocked);
    EXPECT_EQ(priceText->text, "0");
}

// The mission panel on a player with a pistol and a rifle.
class GunPanelTest : public GunSelectionTest {
protected:
    // The player starts with inventory entry startWeapon in hand.
    GunSelection& OpenWithPlayer(int startWeapon) {
        platform::SceneObject& player = kestrel::testing::MakeCharacter(engine, "Player", {0, 0, 0});
        auto& inventory = player.AddComponent<platform::CharacterInventory>();
        for (const char* name : {"Pistol", "Rifle"}) {
            platform::SceneObject& item = engine.CreateObject(name, &player.GetTransform());
            platform::WeaponDescription entry;
            entry.RightItem = &item;
            entry.Gun = &item.AddComponent<platform::Gun>();
            // The order of insertion gives the entry numbers: the pistol is 0 and the rifle 1. The
            // shop sells a third weapon that has no entry here.
            inventory.Weapons.push_back(entry);
        }
        player.AddComponent<platform::ThirdPersonController>();
        motor = player.FindComponent<platform::CharacterMotor>();
        // Has to be set before the step below, which starts the player with this entry in hand.
        motor->startWeapon = startWeapon;
        GunSelection& shop = Open({0, 1000, 2500}, false);
        shop.playerObject = &player;
        engine.Step();
        inventoryRef = &inventory;
        return shop;
    }

    // Turns the weapon in hand back into its inventory entry number, so tests compare plain
    // numbers.
    [[nodiscard]] int EquippedEntry() { return inventoryRef->IndexOf(motor->Weapon()); }

    platform::Ref<platform::CharacterMotor> motor;
    platform::Ref<platform::CharacterInventory> inventoryRef;
};

TEST_F(GunPanelTest, ALockedWeaponEquipsTheStoredChoice) {
    GunSelection& shop = OpenWithPlayer(0);
    // The rifle is owned and chosen while the player still holds the pistol, so ending up with
    // entry 1 proves that the panel equipped it.
    Prefs().SetString(keys::GunKey(1), keys::kUnlocked);
    Prefs().SetInt(keys::kCurrentgun, 1);
    shop.WeaponSelection();
    // Opening the panel freezes the game at time scale 0, and confirming with SelectedSkin1 sets
    // it back to 1.
    EXPECT_EQ(engine.GetTime().GetTimeScale(), 0.0f);
    shop.SelectShortGun(); // locked
    shop.SelectedSkin1();
    EXPECT_EQ(engine.GetTime().GetTimeScale(), 1.0f);
    EXPECT_EQ(Prefs().GetInt(keys::kCurrentgun), 1) << "the earlier choice stays";
    // The change of weapon is looked at after a further frame, once the game is running again.
    engine.Step();
    EXPECT_EQ(EquippedEntry(), 1);
}

TEST_F(GunPanelTest, ADamagedStoredChoiceEquipsWeaponZero) {
    for (const int stored : {-1, 2, 7}) { // 2 is a shop weapon the player does not carry
        SCOPED_TRACE(stored);
        // Starts with the rifle in hand, so falling back to entry 0 is a visible change and not
        // just the starting state.
        GunSelection& shop = OpenWithPlayer(1);
        // Written after the panel has started, so the bad number is met when the choice is
        // confirmed.
        Prefs().SetInt(keys::kCurrentgun, stored);
        shop.SelectRifle(); // locked: the stored choice stays
        shop.SelectedSkin1();
        engine.Step();
        EXPECT_EQ(EquippedEntry(), 0);
        EXPECT_EQ(WarningsWith("the stored weapon choice " + std::to_string(stored) + " names no weapon"), 1);
    }
}

} // namespace
} // namespace kestrel::game
