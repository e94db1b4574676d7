// The AI controller host on the kit's characters: spawn announcements, brain changes, the registry,
// the aiming error, hits, deaths and alerts reaching the states, a host without an actor, and a
// brain named in scene data.

#include "ai/kit/AIController.h"

#include "ai/kit/BrainCatalogue.h"
#include "ai/kit/KitActor.h"
#include "ai/kit/KitScene.h"
#include "ai/kit/KitWorld.h"
#include "ai/kit/LogMessage.h"
#include "ai/runtime/RuntimeFixtures.h"
#include "platform/kit/CharacterHealth.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <utility>

namespace kestrel::ai {
namespace {

using EventList = std::vector<AIEvent>;

// Reads the gun's spread while the frame runs (between frames it reads the coming frame's error).
class SpreadProbe final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "SpreadProbe";
    // Must be set before the first frame, as AfterUpdate uses it without a check.
    platform::Gun* Gun = nullptr;
    std::vector<float> Seen;

protected:
    void AfterUpdate() override { Seen.push_back(Gun->CurrentSpread()); }
};

// AI characters of the kit on a brain of two layers whose upper layer freezes the lower one, so
// every event fed to a state stays queued in its layer 0 for the test to read.
class AIControllerTest : public ::testing::Test {
protected:
    AIControllerTest() {
        // This is layer 0, which gets no action of its own. The layer added next runs the only
        // action and does the freezing.
        watched.AddLayer();
        const int freezer = watched.AddLayer();
        watched.Graph->GetLayer(freezer)->IsFreezingLayersAbove = true;
        watched.Start(freezer, watched.Action(freezer, "Idle"));
    }

    AIController& AddAI(glm::vec3 position, int side, float yaw = 0.0f) { return AddAI(world, position, side, yaw); }
    // Takes the world as a parameter for the test that compares characters in separate worlds.
    AIController& AddAI(testing::KitWorld& in, glm::vec3 position, int side, float yaw = 0.0f) {
        auto& actor = in.AddCharacter<kit::Actor>(position, side, yaw, true);
        platform::SceneObject& object = actor.GetSceneObject();
        // Hidden while the host is added, so that it is made with its brain, as from scene data.
        object.SetShown(false);
        // Health and Brain are both in place before the object is shown again, so the host never
        // runs a frame without them.
        object.AddComponent<platform::CharacterHealth>();
        auto& host = object.AddComponent<AIController>();
        host.Brain = watched.Graph;
        object.SetShown(true);
        return host;
    }
    // The types queued in layer 0, oldest first. A test that wants only the events of one step
    // clears that queue beforehand.
    static EventList Events(const AIController& host) {
        EventList types;
        for (const SharedEvent& event : host.State.Layers[0].CurrentEvents) {
            types.push_back(event->Type);
        }
        return types;
    }
    static long Count(const AIController& host, AIEvent type) {
        const EventList events = Events(host);
        return std::count(events.begin(), events.end(), type);
    }

    // Declared before world and therefore destroyed after it: the hosts go first, while the brain
    // they run is still there.
    test::TestBrain watched;
    testing::KitWorld world;
};

TEST_F(AIControllerTest, ThreeHostsAnnounceTheirSpawnsOnceToEveryState) {
    AIController& a = AddAI({0.0f, 0.0f, 0.0f}, 0);
    AIController& b = AddAI({0.0f, 0.0f, 6.0f}, 0, 180.0f);
    AIController& far = AddAI({0.0f, 0.0f, 80.0f}, 0, 180.0f); // beyond the view distance
    world.engine.Step();
    world.engine.Step();
    // Each takes its own spawn and that of any host in sight at once; the rest wait.
    for (AIController* host : {&a, &b, &far}) {
        EXPECT_EQ(Count(*host, AIEvent::SelfSpawned), 1);
    }
    // Its own spawn and that of b, which stands 6 ahead on the same side and so counts as the one
    // friend.
    EXPECT_EQ(Count(a, AIEvent::Spawned), 2);
    EXPECT_EQ(Count(a, AIEvent::FriendSpawned), 1);
    // Only far is still waiting to be seen; far itself waits for both a and b.
    EXPECT_EQ(a.State._spawnCheck.size(), 1u);
    EXPECT_EQ(Count(far, AIEvent::Spawned), 1);
    EXPECT_EQ(far.State._spawnCheck.size(), 2u);
    EXPECT_TRUE(a._hasSpawned && b._hasSpawned && far._hasSpawned);
}

TEST_F(AIControllerTest, TimerSpreadFollowsTheEngineSeedNotHowManyStatesWereMadeBefore) {
    // The same scene, made twice on engines of the same seed, one after the other.
    const auto firstFrameDelays = [this] {
        // Local to the lambda, so the first world is gone before the second is made. Anything
        // counted across states, not per engine, would show as a difference between the two runs.
        testing::KitWorld again;
        AIController& host = AddAI(again, {0.0f, 0.0f, 0.0f}, 0);
        again.engine.Step();
        // The pair holds copies, which remain valid after the world and its host are destroyed.
        return std::pair{host.State._closeUpdateDelay, host.State._visibilityDelay};
    };
    const auto first = firstFrameDelays();
    EXPECT_EQ(firstFrameDelays(), first);
}

TEST_F(AIControllerTest, BrainChangeSetsUpOnTheNextFrameAndTheSameBrainDoesNothing) {
    AIController& host = AddAI({0.0f, 0.0f, 0.0f}, 0);
    world.engine.Step();
    ASSERT_EQ(host.State.Brain(), watched.Graph.get());
    test::TestBrain other;
    other.Start(other.AddLayer(), other.Action(0, "Other"));
    host.Brain = other.Graph;
    // Assigning Brain alone changes nothing yet; the old brain stays until the host's next frame.
    EXPECT_EQ(host.State.Brain(), watched.Graph.get());
    world.engine.Step();
    EXPECT_EQ(host.State.Brain(), other.Graph.get());
    EXPECT_EQ(other.Take(), (test::Journal{"Enter Other", "Update Other"}));
    // Setting the host up again would enter the action a second time, so the absence of "Enter
    // Other" below shows that the same brain was left running.
    host.Brain = other.Graph;
    world.engine.Step();
    EXPECT_EQ(other.Take(), test::Journal{"Update Other"});
}

TEST_F(AIControllerTest, DisabledAndEnabledAgainIsListedOnceAndASecondHostKeepsItsEntry) {
    AIController& host = AddAI({0.0f, 0.0f, 0.0f}, 0);
    platform::SceneObject& object = host.GetSceneObject();
    // Disabling takes the host out of the registry and enabling puts it back; the count of 1 rules
    // out a second entry left by the round trip.
    host.SetEnabled(false);
    EXPECT_EQ(AIController::Get(&object), nullptr);
    host.SetEnabled(true);
    EXPECT_EQ(std::count(AIController::All().begin(), AIController::All().end(), &host), 1);
    EXPECT_EQ(AIController::Get(&object), &host);

    // A second host on the object takes the entry; disabling the first leaves it.
    auto& second = object.AddComponent<AIController>();
    ASSERT_EQ(AIController::Get(&object), &second);
    // An object has one entry, now held by the second host. The first may remove the entry only if
    // it is its own, or the object would lose its active host.
    host.SetEnabled(false);
    EXPECT_EQ(AIController::Get(&object), &second);
    world.engine.Destroy(object);
    world.engine.Step();
    EXPECT_EQ(AIController::Get(&object), nullptr);
    // The list is shared by all worlds, so a host left in it here would also turn up in other
    // tests.
    EXPECT_TRUE(AIController::All().empty());
}

TEST_F(AIControllerTest, GunReceivesTheAimingErrorEveryFrame) {
    AIController& host = AddAI({0.0f, 0.0f, 0.0f}, 0);
    host.Brain = nullptr; // whatever the brain does
    auto& actor = *host.GetSceneObject().FindComponent<kit::Actor>();
    platform::Gun& gun = world.GiveGun(actor);
    auto& probe = host.GetSceneObject().AddComponent<SpreadProbe>();
    // Given before the frames run, since the probe reads through this pointer in each of them.
    probe.Gun = &gun;
    world.engine.RunFrames(4);
    // An ASSERT, as the next check skips the first element and needs one to skip.
    ASSERT_EQ(probe.Seen.size(), 4u);
    // The first frame arms the gun; from then on the error is 2 in every frame.
    EXPECT_EQ(std::vector<float>(probe.Seen.begin() + 1, probe.Seen.end()), std::vector<float>(3, 2.0f));
}

TEST_F(AIControllerTest, HitsReachTheStateWithTheirAttackerOrNone) {
    AIController& host = AddAI({0.0f, 0.0f, 0.0f}, 0);
    auto& player = world.AddCharacter({0.0f, 0.0f, 60.0f}, 1, 180.0f); // out of sight
    world.engine.Step();
    // Drops the spawn events, so that the exact list below holds nothing but what the hit caused.
    host.State.Layers[0].CurrentEvents.clear();
    auto& health = *host.GetSceneObject().FindComponent<platform::CharacterHealth>();

    // Attacker is left unset: the state still has to learn of the hit and where it landed.
    platform::Hit unknown;
    unknown.Position = {0.0f, 1.0f, 0.3f};
    unknown.Damage = 1.0f;
    health.Deal(unknown);
    ASSERT_EQ(Events(host), (EventList{AIEvent::GetHit, AIEvent::Search}));
    // Value2 of the GetHit event carries the attacker, here none; Value0 of the Search event
    // carries the point to search.
    EXPECT_TRUE(host.State.Layers[0].CurrentEvents[0]->Value2.SceneObject().IsNone());
    EXPECT_EQ(host.State.Layers[0].CurrentEvents[1]->Value0.Vector3(), unknown.Position);

    platform::Hit shot = unknown;
    shot.Attacker = &player.GetSceneObject();
    health.Deal(shot);
    // The player stands out of sight, so it can have become the target only through the hit.
    EXPECT_EQ(host.State.Target, ObjectRef(&player.GetSceneObject()));
}

TEST_F(AIControllerTest, PlayersShotIsHeardAndItsShooterBecomesTheTarget) {
    AIController& host = AddAI({0.0f, 0.0f, 0.0f}, 0);
    auto& player = world.AddCharacter({0.0f, 0.0f, -15.0f}, 1); // behind the character
    platform::Gun& gun = world.GiveGun(player);
    world.engine.Step();
    // Checked before the shot, so that the target found afterwards must come from the sound.
    ASSERT_TRUE(host.State.Target.IsNone());
    // The shot leaves upwards and towards -Z while the character is at +Z from the shooter, so it
    // is heard without hitting.
    ASSERT_TRUE(gun.Fire(player.GetSceneObject(), player.TopPosition(), {0.0f, 1.0f, -1.0f}));
    EXPECT_EQ(Count(host, AIEvent::HearEnemySound), 1);
    EXPECT_EQ(host.State.Target, ObjectRef(&player.GetSceneObject()));
}

TEST_F(AIControllerTest, DeathReachesEveryHostAndTheBodyIsNoTarget) {
    AIController& watcher = AddAI({0.0f, 0.0f, 0.0f}, 0);
    AIController& ally = AddAI({2.0f, 0.0f, 0.0f}, 0);
    // Within the close threshold: the close-enemy list still holds the body after the death.
    AIController& enemy = AddAI({0.0f, 0.0f, 6.0f}, 1, 180.0f);
    world.engine.Step();
    // Precondition: the watcher must have a target to lose.
    ASSERT_EQ(watcher.State.Target, ObjectRef(&enemy.GetSceneObject()));
    for (AIController* host : {&watcher, &ally, &enemy}) {
        host->State.Layers[0].CurrentEvents.clear();
    }
    // The checks that follow run without another frame, so the death has to reach every host
    // within this call.
    enemy.GetSceneObject().FindComponent<platform::CharacterHealth>()->Kill();
    EXPECT_EQ(Count(enemy, AIEvent::SelfDead), 1);
    EXPECT_GE(Count(ally, AIEvent::EnemyDead), 1);
    EXPECT_TRUE(watcher.State.Target.IsNone());
    // The general Dead event is queued ahead of any more specific one about the same death.
    EXPECT_EQ(Events(watcher).front(), AIEvent::Dead);
    // Gives later target searches time to run, any of which could pick the body up again from the
    // close-enemy list.
    world.engine.RunFrames(30);
    EXPECT_TRUE(watcher.State.Target.IsNone());
    EXPECT_TRUE(ally.State.Target.IsNone());
}

TEST_F(AIControllerTest, HostWithoutActorRunsAndAnnouncesItself) {
    AIController& ai = AddAI({0.0f, 0.0f, 0.0f}, 0);
    platform::SceneObject& bare = world.engine.CreateObject("Bare");
    bare.GetTransform().SetPosition({0.0f, 0.0f, -30.0f});
    auto& host = bare.AddComponent<AIController>();
    // Set after the component was added to a shown object, unlike in AddAI, so the host has to
    // take up a brain that comes late.
    host.Brain = watched.Graph;
    world.engine.RunFrames(3);
    EXPECT_TRUE(host._actor.IsNone());
    EXPECT_EQ(host.State.Brain(), watched.Graph.get());
    EXPECT_EQ(AIController::Get(&bare), &host);
    // Its spawn reaches the character's state (waiting there: it stands behind the character).
    EXPECT_EQ(ai.State._spawnCheck.size(), 1u);
}

// A shipped brain file, for scenes in a test folder.
std::string ShippedBrain(std::string_view name) {
    // A file that can't be opened yields an empty string here, so the failure shows only later,
    // when the brain is loaded.
    std::ifstream in(std::filesystem::path(KESTREL_ASSETS_DIR) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Matches whole lines of any level, whereas CountErrors looks for a part of the text in error
// lines only.
std::size_t CountLines(platform::Engine& engine, const std::string& text) {
    const auto& lines = engine.GetLog().Lines();
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const platform::LogLine& l) { return l.Text == text; }));
}

std::size_t CountErrors(platform::Engine& engine, std::string_view part) {
    const auto& lines = engine.GetLog().Lines();
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const platform::LogLine& l) {
        return l.Level == platform::LogLevel::Error && l.Text.find(part) != std::string::npos;
    }));
}

// Guard and Other name the same file, to see whether they share one brain, and stand 80 apart.
// Lost is on the other side, 3 from Guard and within its view distance of 25. BRAIN is a
// placeholder that Scene fills in.
constexpr const char* kTwoGuards = R"({ "objects": [
  { "name": "Guard", "layer": 8, "components": [
      { "type": "CapsuleCollider", "fields": { "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0] } },
      { "type": "CharacterMotor" }, { "type": "Actor" },
      { "type": "AIController", "fields": { "Brain": "brains/Sentry.json", "ViewDistance": 25 } } ] },
  { "name": "Other", "layer": 8, "position": [0, 0, 80], "components": [
      { "type": "CapsuleCollider", "fields": { "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0] } },
      { "type": "CharacterMotor" }, { "type": "Actor" },
      { "type": "AIController", "fields": { "Brain": "brains/Sentry.json" } } ] },
  { "name": "Lost", "layer": 8, "position": [3, 0, 0], "components": [
      { "type": "CapsuleCollider", "fields": { "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0] } },
      { "type": "CharacterMotor" }, { "type": "Actor", "fields": { "Side": 1 } },
      { "type": "AIController", "fields": { "Brain": "BRAIN" } } ] }
] })";

std::string Scene(std::string_view lostBrain) {
    std::string scene = kTwoGuards;
    // The search is case-sensitive, so neither the "Brain" fields nor the "brains/" paths match,
    // only the placeholder; 5 is its length. The name goes into the JSON as it is, without
    // escaping.
    scene.replace(scene.find("BRAIN"), 5, lostBrain);
    return scene;
}

TEST(AIControllerSceneTest, SceneDataNamesABrainFileThatEveryHostShares) {
    testing::KitScene scene(Scene("Nobody"));
    // Written before Load, as the hosts look their brain up by this path inside the scene's
    // folder.
    scene.folder.Write("brains/Sentry.json", ShippedBrain(BrainCatalogue::kSentry));
    ASSERT_TRUE(scene.Load());
    platform::Engine& engine = scene.engine;
    engine.RunFrames(10);

    const auto* guard = engine.Find("Guard")->FindComponent<AIController>();
    const auto* other = engine.Find("Other")->FindComponent<AIController>();
    ASSERT_NE(guard->State.Brain(), nullptr);
    // Compares addresses: one loaded brain serves both hosts, not two equal copies.
    EXPECT_EQ(guard->State.Brain(), other->State.Brain());
    EXPECT_EQ(guard->State.ViewDistance, 25.0f);
    const auto* lost = engine.Find("Lost")->FindComponent<AIController>();
    EXPECT_EQ(lost->State.Brain(), nullptr);
    EXPECT_TRUE(lost->State.Target.IsNone());
    // Still a single line after ten frames, so the failed lookup is not reported again in each
    // frame.
    EXPECT_EQ(CountLines(engine, "object \"Lost\", component AIController, field \"Brain\": no brain named \"Nobody\""),
              1U);
    // The guard, running its brain, took the other side's character as its target and said so.
    EXPECT_EQ(guard->State.Target, ObjectRef(engine.Find("Lost")));
    EXPECT_TRUE(engine.GetLog().Contains("Guard noticed Lost"));
}

TEST(AIControllerSceneTest, ABrainFileThatFailsToLoadLeavesItsHostStillWithOneErrorNamingTheFile) {
    // Three ways to fail: a file whose Layers is a number, a file that isn't there, and a path
    // that leads out of the scene's folder.
    for (const std::string_view name : {"brains/Broken.json", "brains/Missing.json", "../outside.json"}) {
        SCOPED_TRACE(name);
        testing::KitScene scene(Scene(name));
        scene.folder.Write("brains/Sentry.json", ShippedBrain(BrainCatalogue::kSentry));
        scene.folder.Write("brains/Broken.json", "{ \"Layers\": 3 }");
        ASSERT_TRUE(scene.Load());
        scene.engine.RunFrames(10);

        const auto* lost = scene.engine.Find("Lost")->FindComponent<AIController>();
        EXPECT_EQ(lost->State.Brain(), nullptr);
        // The message has to name the file as the scene wrote it, and only once over the ten
        // frames.
        EXPECT_EQ(CountErrors(scene.engine, "object \"Lost\", component AIController, field \"Brain\": brain \"" +
                                                std::string(name) + "\""),
                  1U);
    }
}

TEST(AIControllerSceneTest, AChangedBrainFileIsReadAgainAndEveryHostSetUpWithIt) {
    testing::KitScene scene(Scene("brains/Sentry.json"));
    const std::filesystem::path file = scene.folder.Write("brains/Sentry.json", ShippedBrain(BrainCatalogue::kSentry));
    ASSERT_TRUE(scene.Load());
    platform::Engine& engine = scene.engine;
    engine.RunFrames(2);
    const auto* guard = engine.Find("Guard")->FindComponent<AIController>();
    const auto* other = engine.Find("Other")->FindComponent<AIController>();
    const Brain* first = guard->State.Brain();
    ASSERT_NE(first, nullptr);

    // A bad edit: the old brain keeps running and the file is named once.
    const auto touched = [&file](int seconds) {
        std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(seconds));
    };
    scene.folder.Write("brains/Sentry.json", "{ not json");
    touched(1);
    BrainCatalogue::ReloadChanged(engine);
    // Called a second time with the file untouched since, so that a repeated error would show in
    // the count below.
    BrainCatalogue::ReloadChanged(engine);
    engine.RunFrames(1);
    EXPECT_EQ(guard->State.Brain(), first);
    EXPECT_EQ(CountErrors(engine, file.string()), 1U);

    // A good edit: both hosts run the new brain from their next frame.
    std::string edited = ShippedBrain(BrainCatalogue::kSentry);
    // 23 is the length of the replaced text: 6 for {Self}, 7 for the verb, 8 for {Target} and two
    // spaces.
    edited.replace(edited.find("{Self} noticed {Target}"), 23, "{Self} spotted {Target}");
    scene.folder.Write("brains/Sentry.json", edited);
    touched(2);
    BrainCatalogue::ReloadChanged(engine);
    engine.RunFrames(1);
    EXPECT_NE(guard->State.Brain(), first);
    EXPECT_EQ(guard->State.Brain(), other->State.Brain());
    // True if some action of the brain is a LogMessage with exactly this text. The cast gives null
    // for actions of other kinds, which are passed over.
    const auto says = [](const Brain& brain, std::string_view text) {
        return std::any_of(brain.Actions.begin(), brain.Actions.end(), [text](const auto& entry) {
            const auto* log = dynamic_cast<const LogMessage*>(entry.second.Action());
            return log != nullptr && log->Text.TextView() == text;
        });
    };
    // A new address alone could mean the old contents loaded again; the changed text shows that
    // the edit was read.
    EXPECT_TRUE(says(*guard->State.Brain(), "{Self} spotted {Target}"));
}

} // namespace
} // namespace kestrel::ai
