// The equipment and animator readings of the own character.

#include "ai/expressions/Equipment.h"

#include "ai/expressions/ExpressionFixtures.h"
#include "platform/render/Animator.h"

namespace kestrel::ai::test {
namespace {

using EquipmentTest = ExpressionTest;

// Reads the equipment and the animator of the own character through expressions and compares the
// answers with what was set on Self. A node is evaluated again after Self has changed, so the
// answers have to follow the character rather than the moment the node was made. The animator is
// the exception: the state must be set up again before it is seen.
TEST_F(EquipmentTest, CanEquipCountsGunsSelectedOrCarried) {
    testing::TestGun pistol(WeaponType::Pistol);
    testing::TestGun shotgun(WeaponType::Shotgun);
    Self.Arm(&pistol);
    WeaponDescription carried;
    carried.Gun = KitRef<BaseGun>(&shotgun);
    // The first entry has no gun assigned, so the search must pass over it to reach the shotgun in
    // the second.
    Self.Inventory = {WeaponDescription{}, carried};
    const auto canEquip = [&](WeaponType type) {
        auto expression = std::make_unique<CanEquip>();
        expression->Weapon = Value(type);
        return Evaluate(std::move(expression)).Bool();
    };
    EXPECT_TRUE(canEquip(WeaponType::Pistol));
    EXPECT_TRUE(canEquip(WeaponType::Shotgun));
    EXPECT_FALSE(canEquip(WeaponType::Rifle));
}

TEST_F(EquipmentTest, CanThrowAtTestsTheEndOfTheArc) {
    auto expression = std::make_unique<CanThrowAt>();
    expression->Target = V3(0, 0, 10);
    expression->ExplosionRadius = Constant(Value(2.0f));
    const Value node = Node(std::move(expression));
    EXPECT_FALSE(Evaluate(node).Bool()); // no grenade
    // The last point is 1.5 from the target, within the radius of 2. The earlier points are all
    // farther away than that, so they cannot be what makes it true.
    Self.ThrowPath = {{0, 1, 0}, {0, 2, 5}, {0, 0, 8.5f}};
    EXPECT_TRUE(Evaluate(node).Bool());
    Self.ThrowPath.back() = {0, 0, 8.0f}; // exactly at the radius
    EXPECT_FALSE(Evaluate(node).Bool());
}

TEST_F(EquipmentTest, AnimatorParametersAndTheirAbsence) {
    auto readBool = std::make_unique<GetAnimatorBool>();
    readBool->Name = Value("Crouching");
    auto readFloat = std::make_unique<GetAnimatorFloat>();
    readFloat->Name = Constant(Value("Speed"));
    const Value flag = Node(std::move(readBool));
    const Value number = Node(std::move(readFloat));
    // Without an animator the answer is still a typed Boolean, not an unset value.
    const Value none = Evaluate(flag);
    EXPECT_EQ(none.Type, ValueType::Boolean);
    EXPECT_FALSE(none.Bool());
    EXPECT_EQ(Evaluate(number).Float(), 0.0f);

    platform::Animator animator;
    animator.SetBool("Crouching", true);
    animator.SetFloat("Speed", 1.5f);
    Self.AnimatorComponent = ObjectRef(&animator);
    // The same Graph is passed again, so the nodes made above keep their IDs and still resolve.
    AI.Setup(Graph, Self.Ref()); // the state takes the animator at set-up
    EXPECT_TRUE(Evaluate(flag).Bool());
    EXPECT_EQ(Evaluate(number).Float(), 1.5f);
}

} // namespace
} // namespace kestrel::ai::test
