// The "Weapon" and "Melee" folders on the test actor: which weapon is armed, from where, and when
// arming fails.

#include "ai/actions/WeaponActions.h"

#include "ai/actions/ActionRig.h"
#include "ai/actions/MeleeActions.h"

#include <gtest/gtest.h>

namespace kestrel::ai::test {
namespace {

// Deriving from both bases lets one instance serve as the scene item of a weapon and as its melee
// part, so MeleeWeapon can point both references at the same object.
class TestMelee final : public platform::Object, public BaseMelee {
public:
    explicit TestMelee(WeaponType type) : platform::Object(platform::ObjectKind::Component), MeleeType(type) {}
    WeaponType MeleeType;
    [[nodiscard]] WeaponType Type() const override { return MeleeType; }
};

// Both references point at the caller's gun, which has to outlive the description. Setting Gun is
// what makes this a gun weapon to the actions under test.
WeaponDescription GunWeapon(testing::TestGun& gun) {
    WeaponDescription weapon;
    weapon.RightItem = ObjectRef(&gun);
    weapon.Gun = KitRef<BaseGun>(&gun);
    return weapon;
}

// The melee part is put on the left although the item is on the right, so an action that looked at
// the right part alone would not find it.
WeaponDescription MeleeWeapon(TestMelee& melee) {
    WeaponDescription weapon;
    weapon.RightItem = ObjectRef(&melee);
    weapon.LeftMelee = KitRef<BaseMelee>(&melee);
    return weapon;
}

// The wanted type is left as constructed, and the cases rely on it being Rifle. The order they fix
// is: the selected weapon if it is of the type, then a match in the inventory, then, unless
// GivenTypeOnly is set, another gun.
TEST(ArmGunTest, ArmsTheGunOfTheTypeOrAnotherOneUnlessOnlyTheTypeWillDo) {
    testing::TestGun pistol(WeaponType::Pistol);
    testing::TestGun rifle(WeaponType::Rifle);
    testing::TestGun shotgun(WeaponType::Shotgun);
    struct Case {
        const char* Name;
        testing::TestGun* Selected;
        std::vector<testing::TestGun*> Inventory;
        bool Only;
        AIResultType Result;
        std::vector<std::string> Commands;
    };
    const Case cases[] = {
        {"selected is of the type", &rifle, {&pistol}, true, AIResultType::Hold, {"InputEquip"}},
        {"inventory has the type", &pistol, {&shotgun, &rifle}, true, AIResultType::Hold, {"InputEquipWeapon"}},
        {"only the type, none anywhere", &pistol, {&shotgun}, true, AIResultType::Failure, {}},
        {"any gun of the inventory", nullptr, {&shotgun}, false, AIResultType::Hold, {"InputEquipWeapon"}},
        {"no inventory, another gun selected", &pistol, {}, false, AIResultType::Hold, {"InputEquip"}},
        {"no inventory, only the type", &pistol, {}, true, AIResultType::Failure, {}},
        {"nothing at all", nullptr, {}, false, AIResultType::Failure, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ActionRig rig;
        rig.self.Arm(c.Selected);
        // This has to come after Arm: with the weapon still equipped, a selected rifle would count
        // as armed and the action would finish instead of holding.
        rig.self.Equipped = false;
        for (testing::TestGun* gun : c.Inventory) {
            rig.self.Inventory.push_back(GunWeapon(*gun));
        }
        ArmGun arm;
        arm.GivenTypeOnly = Value(c.Only);
        EXPECT_EQ(rig.Update(arm).Type, c.Result);
        // The command tells where the weapon came from: InputEquip takes the one already selected,
        // InputEquipWeapon one from the inventory. A failure must send neither.
        EXPECT_EQ(rig.self.CommandNames(), c.Commands);
    }
}

TEST(ArmGunTest, FinishesOnceArmed) {
    ActionRig rig;
    testing::TestGun rifle(WeaponType::Rifle);
    rig.self.Arm(&rifle);
    EXPECT_EQ(rig.Update(ArmGun()).Type, AIResultType::Finish);
    EXPECT_EQ(rig.Update(ArmAnyGun()).Type, AIResultType::Finish);
}

TEST(ArmMeleeTest, MatchesEitherMeleePartAndFallsBackToAnyMeleeWeapon) {
    TestMelee machete(WeaponType::Machete);
    TestMelee fist(WeaponType::Fist);
    ActionRig rig;
    // The machete comes first, so a match by type has to look past it to the fist.
    rig.self.Inventory = {MeleeWeapon(machete), MeleeWeapon(fist)};
    ArmMelee arm;
    EXPECT_EQ(rig.Update(arm).Type, AIResultType::Hold);
    EXPECT_EQ(rig.self.CommandNames(), std::vector<std::string>{"InputEquipWeapon"});

    rig.self.Inventory = {MeleeWeapon(machete)};
    arm.GivenTypeOnly = Value(true);
    // The machete is not of the wanted type, so the same inventory fails here and succeeds below
    // once any melee weapon will do.
    EXPECT_EQ(rig.Update(arm).Type, AIResultType::Failure);
    arm.GivenTypeOnly = Value(false);
    EXPECT_EQ(rig.Update(arm).Type, AIResultType::Hold);
}

TEST(ArmAnyGunTest, TakesTheFirstGunOfTheInventoryAndFailsWithoutOne) {
    ActionRig rig;
    TestMelee fist(WeaponType::Fist);
    testing::TestGun pistol;
    rig.self.Inventory = {MeleeWeapon(fist)};
    EXPECT_EQ(rig.Update(ArmAnyGun()).Type, AIResultType::Failure);
    rig.self.Inventory.push_back(GunWeapon(pistol));
    EXPECT_EQ(rig.Update(ArmAnyGun()).Type, AIResultType::Hold);
    // A single command after two updates shows that the failed one sent nothing. The fist ahead of
    // the pistol in the inventory is passed over.
    EXPECT_EQ(rig.self.CommandNames(), std::vector<std::string>{"InputEquipWeapon"});
}

TEST(DisarmTest, AsksEveryUpdateAndFinishesOnceUnarmed) {
    ActionRig rig;
    testing::TestGun pistol;
    rig.self.Arm(&pistol);
    EXPECT_EQ(rig.Update(Disarm()).Type, AIResultType::Hold);
    rig.self.Equipped = false;
    EXPECT_EQ(rig.Update(Disarm()).Type, AIResultType::Finish);
    // The finishing update sends the command too, so there are two: the action asks first and
    // looks at the result afterwards.
    EXPECT_EQ(rig.self.CommandNames(), (std::vector<std::string>{"InputUnequip", "InputUnequip"}));
}

TEST(MeleeTest, BlocksAndStrikesOnlyWithAMeleePart) {
    ActionRig rig;
    testing::TestGun pistol;
    rig.self.Arm(&pistol);
    EXPECT_EQ(rig.Update(Block()).Type, AIResultType::Failure);
    EXPECT_EQ(rig.Update(Hit()).Type, AIResultType::Failure);
    TestMelee fist(WeaponType::Fist);
    // Just the selected weapon is replaced; the rest of the actor stays as Arm left it.
    rig.self.SelectedWeapon = MeleeWeapon(fist);
    EXPECT_EQ(rig.Update(Block()).Type, AIResultType::Hold);
    EXPECT_EQ(rig.Update(Hit()).Type, AIResultType::Hold);
    // The two failures with the pistol left no command behind, so the list holds just the pair
    // sent with the fist.
    EXPECT_EQ(rig.self.CommandNames(), (std::vector<std::string>{"InputBlock", "InputMelee"}));
}

} // namespace
} // namespace kestrel::ai::test
