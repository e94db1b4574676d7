// The "Attack" folder and the burst extension on the test actor: what they command, how long
// they run, and how an empty magazine ends them.

#include "ai/actions/AttackActions.h"

#include "ai/actions/ActionRig.h"
#include "ai/actions/FireExtensions.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kestrel::ai::test {
namespace {

// Counts every command of that name recorded since the rig was made or Commands was last cleared,
// so callers that want one frame's worth must compare two counts, as FiringFrames does.
int CountOf(const testing::TestActor& actor, const std::string& name) {
    const auto names = actor.CommandNames();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

// The frames at which the actor fired, from the first frame.
std::vector<int> FiringFrames(ActionRig& rig, int frames) {
    std::vector<int> firing;
    // The frame count is only a ceiling: the loop also stops once the rig has left both "entry"
    // and "action", so a node that ends early isn't stepped further and one that doesn't end can't
    // hang the test.
    for (int frame = 0; frame < frames && (rig.Where() == "action" || rig.Where() == "entry"); ++frame) {
        const int before = CountOf(rig.self, "InputFireAvoidFriendly");
        rig.Frames(1);
        // Commands pile up over the run, so a frame has fired when the count has grown during it;
        // a frame is listed once however many fire commands it gave.
        if (CountOf(rig.self, "InputFireAvoidFriendly") > before) {
            firing.push_back(frame);
        }
    }
    return firing;
}

// Bursts are runs of consecutive firing frames.
int Bursts(const std::vector<int>& firing) {
    int bursts = 0;
    for (std::size_t i = 0; i < firing.size(); ++i) {
        // A burst starts at the first entry and wherever a frame doesn't follow its predecessor:
        // {3, 4, 5, 6, 10, 11} gives 2, for 3 and 10. Testing i == 0 first keeps firing[i - 1]
        // inside the vector.
        bursts += (i == 0 || firing[i] != firing[i - 1] + 1) ? 1 : 0;
    }
    return bursts;
}

// Count is the number that must be exceeded, not reached, so a node runs Count + 1 bursts: 0 still
// gives one.
TEST(BurstFireTest, PausesAndBurstsUntilMoreThanCountBurstsAreDone) {
    struct Case {
        float Count;
        int Bursts;
    };
    for (const Case& c : {Case{0.0f, 1}, Case{1.0f, 2}, Case{3.0f, 4}}) {
        SCOPED_TRACE(c.Count);
        ActionRig rig;
        // At most 16 firing frames are expected, so a magazine of 1000 keeps reloading out of the
        // timing.
        testing::TestGun gun(WeaponType::Rifle, 1000, 1000);
        rig.self.Arm(&gun);
        auto& burst = rig.Place(std::make_unique<BurstFire>());
        burst.Count = Value(c.Count);
        burst.Wait = Value(0.25f);
        burst.Duration = Value(0.35f);
        burst.Target = Value(glm::vec3(4, 0, 4), ValueType::Vector3);

        // Four cycles of three pause frames and four firing frames take about 28 frames, far below
        // 200; the check for "succeeded" below tells a finished node from one cut off by the
        // ceiling.
        const std::vector<int> firing = FiringFrames(rig, 200);
        EXPECT_EQ(Bursts(firing), c.Bursts);
        EXPECT_EQ(rig.Where(), "succeeded");
        // 0.1 s frames: a pause ends on the third frame (0.3 > 0.25) and a burst fires on four
        // (the one that passes 0.35 included); the first pause starts at frame 0.
        ASSERT_FALSE(firing.empty());
        EXPECT_EQ(firing.front(), 3);
        EXPECT_EQ(firing.size(), static_cast<std::size_t>(4 * c.Bursts));
        // The first command of the whole run is the aim at Target, ahead of any shot.
        EXPECT_EQ(rig.self.Commands.front().Name, "InputAim");
        EXPECT_EQ(rig.self.Commands.front().Vector, glm::vec3(4, 0, 4));
    }
}

// One node is updated by hand while the gun and the actor change under it, so each result shows
// which condition wins over the others.
TEST(BurstFireTest, ReloadsAnEmptyMagazineInAPauseAndFailsWithNothingToLoad) {
    ActionRig rig;
    testing::TestGun gun(WeaponType::Rifle, 0, 30);
    rig.self.Arm(&gun);
    BurstFire burst;
    EXPECT_EQ(rig.Update(burst).Type, AIResultType::Hold);
    EXPECT_EQ(CountOf(rig.self, "InputReload"), 1);

    gun.Total = 0; // nothing loaded, nothing to load, no reload running
    EXPECT_EQ(rig.Update(burst).Type, AIResultType::Failure);

    // Total is still 0 here, so a running reload outranks the lack of bullets.
    rig.self.Reloading = true; // a reload under way keeps it going
    EXPECT_EQ(rig.Update(burst).Type, AIResultType::Hold);
    // Reloading is still true, yet having no gun fails the node all the same.
    rig.self.Arm(nullptr);
    EXPECT_EQ(rig.Update(burst).Type, AIResultType::Failure);
}

TEST(FireTest, FiresUntilTheMagazineIsEmptyThenReloadsOrFails) {
    struct Case {
        const char* Name;
        int Loaded;
        int Total;
        bool AutoReload;
        bool Reloading;
        AIResultType Result;
        const char* Command;
    };
    const Case cases[] = {
        {"loaded", 5, 30, true, false, AIResultType::Hold, "InputFireAvoidFriendly"},
        {"empty, auto reload", 0, 30, true, false, AIResultType::Hold, "InputReload"},
        {"empty, no auto reload", 0, 30, false, false, AIResultType::Failure, ""},
        // Asking for a reload that can never start would hold the node for ever.
        {"empty, nothing to load", 0, 0, true, false, AIResultType::Failure, ""},
        {"reloading", 0, 30, true, true, AIResultType::Hold, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new rig for each case keeps the commands of one out of the list expected by the next.
        ActionRig rig;
        testing::TestGun gun(WeaponType::Pistol, c.Loaded, c.Total);
        rig.self.Arm(&gun);
        rig.self.Reloading = c.Reloading;
        Fire fire;
        fire.AutoReload = Value(c.AutoReload);
        fire.Target = Value(glm::vec3(1, 2, 3), ValueType::Vector3);
        EXPECT_EQ(rig.Update(fire).Type, c.Result);
        // A case that names no command expects an empty list, not a list holding an empty name.
        const std::vector<std::string> expected =
            std::string(c.Command).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Command};
        // The whole list is compared, so the loaded case also shows that Fire gives no separate
        // InputAim, unlike BurstFire.
        EXPECT_EQ(rig.self.CommandNames(), expected);
    }
    ActionRig unarmed;
    EXPECT_EQ(unarmed.Update(Fire()).Type, AIResultType::Failure);
}

TEST(FireTest, FiringAvoidsFriendsAtTheTargetObject) {
    ActionRig rig;
    testing::TestGun gun;
    rig.self.Arm(&gun);
    testing::TestActor& enemy = rig.AddCharacter(glm::vec3(0, 0, 9), 1);
    Fire fire;
    // The target is an object here, not a position; the command must still carry the place where
    // that object stands.
    fire.Target = Value(enemy.SceneObject());
    static_cast<void>(rig.Update(fire));
    // Fatal on purpose: the lines below index the first command.
    ASSERT_EQ(rig.self.Commands.size(), 1u);
    EXPECT_EQ(rig.self.Commands[0].Name, "InputFireAvoidFriendly");
    EXPECT_EQ(rig.self.Commands[0].Vector, glm::vec3(0, 0, 9));
}

// The test plays the actor's part, setting Reloading and Loaded between updates, because the node
// only asks for the reload and watches for its end.
TEST(ReloadTest, HoldsWhileReloadingAndSucceedsWithBulletsLoaded) {
    ActionRig rig;
    testing::TestGun gun(WeaponType::Pistol, 0, 30);
    rig.self.Arm(&gun);
    Reload reload;
    EXPECT_EQ(rig.Update(reload).Type, AIResultType::Hold);
    EXPECT_EQ(rig.self.CommandNames(), std::vector<std::string>{"InputReload"});
    rig.self.Reloading = true;
    EXPECT_EQ(rig.Update(reload).Type, AIResultType::Hold);
    rig.self.Reloading = false;
    // Any bullets loaded are enough for success; Total, at 30, plays no part in it.
    gun.Loaded = 12;
    EXPECT_EQ(rig.Update(reload).Type, AIResultType::Success);

    gun.Loaded = 0;
    gun.Total = 0;
    EXPECT_EQ(rig.Update(reload).Type, AIResultType::Failure);
}

// Throwing is false in the first update and in the last, yet one holds and the other succeeds, so
// the outcome depends on what is remembered between updates.
TEST(ThrowGrenadeTest, ThrowsOnceAndSucceedsWhenTheThrowIsOver) {
    ActionRig rig;
    ThrowGrenade grenade;
    grenade.Target = Value(glm::vec3(5, 0, 0), ValueType::Vector3);
    EXPECT_EQ(rig.Update(grenade).Type, AIResultType::Hold);
    rig.self.Throwing = true;
    EXPECT_EQ(rig.Update(grenade).Type, AIResultType::Hold);
    rig.self.Throwing = false;
    EXPECT_EQ(rig.Update(grenade).Type, AIResultType::Success);
    // One command after three updates shows that the throw isn't asked for again while it runs or
    // once it is over.
    EXPECT_EQ(rig.self.CommandNames(), std::vector<std::string>{"InputThrowGrenade"});
}

TEST(BurstFireExtensionTest, ArmsFirstThenAlternatesPausesAndBursts) {
    ActionRig rig;
    testing::TestGun gun(WeaponType::Rifle, 100, 100);
    rig.self.Arm(&gun);
    rig.self.Equipped = false;
    BurstFireExtension burst;
    // With both times at zero, a phase is over as soon as any time has passed, so one update is
    // enough for each.
    burst.Wait = Value(0.0f);
    burst.Duration = Value(0.0f);
    rig.Update(burst);
    // The aim goes out even before the gun is in hand. The extra parentheses keep the commas
    // inside the braces from splitting the macro's arguments.
    EXPECT_EQ(rig.self.CommandNames(), (std::vector<std::string>{"InputAim", "InputEquip"}));
    // Phases don't advance while the gun isn't equipped.
    EXPECT_EQ(rig.extensionRecord.Count, 0);

    rig.self.Equipped = true;
    rig.self.Commands.clear();
    rig.state.UpdateLayers(0.1f); // gives the state a frame time; the brain has no nodes
    rig.Update(burst);            // pause over (Time > 0)
    rig.Update(burst);            // burst: fires, and is over
    // Count goes up by one for each finished phase, pause or burst, so 2 means one of each and a
    // single shot.
    EXPECT_EQ(rig.extensionRecord.Count, 2);
    EXPECT_EQ(CountOf(rig.self, "InputFireAvoidFriendly"), 1);
}

} // namespace
} // namespace kestrel::ai::test
