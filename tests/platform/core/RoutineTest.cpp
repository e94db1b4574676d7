// Routines and delayed calls: which clock they wait on and what hiding or destroying does to them.

#include "platform/core/Engine.h"
#include "support/TestEngine.h"

#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kestrel::platform {
namespace {

// A bare owner for routines and delayed calls. Its type name is part of the log text expected in
// ExceptionInARoutineIsLoggedAndEndsIt, so renaming it breaks that test.
struct Host : Component {};

// What a routine reports to its test. It lives outside the routine, so it can still be read after
// the routine and its locals are gone.
struct Probe {
    int steps = 0;
    bool finished = false;
    bool localsDestroyed = false;
};

// Sets a flag when the routine's frame (and so this local) is destroyed.
struct LocalGuard {
    Probe* probe;
    ~LocalGuard() { probe->localsDestroyed = true; }
};

// If localsDestroyed is set while finished is not, the routine was ended during its wait. The
// probe is held by reference and must outlive the routine.
Routine WaitGame(Probe& probe, float seconds) {
    LocalGuard guard{&probe};
    co_await WaitGameSeconds{seconds};
    probe.finished = true;
}

Routine WaitReal(Probe& probe, float seconds) {
    co_await WaitRealSeconds{seconds};
    probe.finished = true;
}

// Counts before it waits, so steps is one more than the number of frames it has lived through: 1
// right after the start, 4 after three frames.
Routine Counter(Probe& probe) {
    for (;;) {
        ++probe.steps;
        co_await NextFrame{};
    }
}

class RoutineTest : public ::testing::Test {
protected:
    // Probes outlive the engine: its shutdown ends routines that still point at them.
    std::deque<Probe> probes;
    // A deque keeps references to its elements valid when it grows at the end, so a test can hold
    // several probes at once; a vector could move them.
    Probe& NewProbe() { return probes.emplace_back(); }

    // The order of declaration matters: object is made from engine and host from object, and
    // members are destroyed in reverse, so the engine goes before the probes.
    Engine engine{testing::QuietSettings()};
    SceneObject& object = engine.CreateObject("host");
    Host& host = object.AddComponent<Host>();

    // Frames until the probe finishes, at most limit.
    int FramesUntil(const Probe& probe, int limit = 100000) {
        // Gives 0 if the probe has already finished, and limit if it never does, so a stuck wait
        // fails the comparison instead of hanging the test.
        int frames = 0;
        while (!probe.finished && frames < limit) {
            engine.Step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(RoutineTest, GameTimeWaitEndsOnTheExactFrame) {
    // 3.9 s at 60 frames per second is 234 frames; rounding in the sum must not add one.
    Probe& probe = NewProbe();
    // The float nearest to 3.9 lies slightly above it, so a bare comparison with the summed frame
    // times could ask for a 235th frame.
    host.StartRoutine(WaitGame(probe, 3.9f));
    EXPECT_EQ(FramesUntil(probe), 234);
}

TEST_F(RoutineTest, FrozenTimeHoldsGameWaitsButNotRealTimeWaits) {
    Probe& game = NewProbe();
    Probe& real = NewProbe();
    host.StartRoutine(WaitGame(game, 2.0f));
    host.StartRoutine(WaitReal(real, 2.0f));
    engine.GetTime().SetTimeScale(0.0f);
    engine.RunFrames(120);
    EXPECT_TRUE(real.finished);
    EXPECT_FALSE(game.finished);
    engine.GetTime().SetTimeScale(1.0f);
    // The full 120 frames for 2 s are still needed, so the frozen frames added nothing to the game
    // wait.
    EXPECT_EQ(FramesUntil(game), 120);
}

TEST_F(RoutineTest, HalfTimeScaleDoublesTheFrames) {
    Probe& probe = NewProbe();
    engine.GetTime().SetTimeScale(0.5f);
    host.StartRoutine(WaitGame(probe, 1.0f));
    // Each frame adds 1/120 s of game time at half scale, so one second takes 120 frames instead
    // of 60.
    EXPECT_EQ(FramesUntil(probe), 120);
}

TEST_F(RoutineTest, ZeroSecondWaitStillLastsAFrame) {
    Probe& probe = NewProbe();
    host.StartRoutine(WaitGame(probe, 0.0f));
    // Starting runs the body up to its first wait, and even a zero wait suspends there until a
    // frame passes.
    EXPECT_FALSE(probe.finished);
    EXPECT_EQ(FramesUntil(probe), 1);
}

TEST_F(RoutineTest, HidingEndsRoutinesAndShowingDoesNotRestartThem) {
    Probe& probe = NewProbe();
    host.StartRoutine(WaitGame(probe, 1.0f));
    object.SetShown(false);
    // No frame has run yet: the guard exists because StartRoutine entered the body at once, and
    // hiding destroys it on the spot rather than at the next frame.
    EXPECT_TRUE(probe.localsDestroyed) << "the routine's locals go when it is ended";
    object.SetShown(true);
    // Twice the 60 frames the wait would need, so a routine that was resumed or restarted would
    // have finished by now.
    engine.RunFrames(120);
    EXPECT_FALSE(probe.finished);
}

TEST_F(RoutineTest, DisablingTheComponentLeavesRoutinesRunning) {
    Probe& probe = NewProbe();
    host.StartRoutine(Counter(probe));
    host.SetEnabled(false);
    engine.RunFrames(3);
    // One step at the start and one in each of the three frames.
    EXPECT_EQ(probe.steps, 4);
}

TEST_F(RoutineTest, DestroyingTheComponentEndsRoutines) {
    Probe& probe = NewProbe();
    host.StartRoutine(WaitGame(probe, 0.5f));
    engine.Destroy(object);
    // The wait needs 30 frames, so this single frame can't finish it; only the destruction can
    // have ended the routine.
    engine.Step();
    EXPECT_TRUE(probe.localsDestroyed);
    EXPECT_FALSE(probe.finished);
}

TEST_F(RoutineTest, StopOneStopAll) {
    Probe& a = NewProbe();
    Probe& b = NewProbe();
    const RoutineId first = host.StartRoutine(Counter(a));
    host.StartRoutine(Counter(b));
    engine.Step();
    host.StopRoutine(first);
    EXPECT_FALSE(host.IsRoutineRunning(first));
    engine.Step();
    // One step at the start and one in the first frame; the stop comes before the second frame,
    // which only b sees.
    EXPECT_EQ(a.steps, 2);
    EXPECT_EQ(b.steps, 3);
    host.StopAllRoutines();
    engine.Step();
    EXPECT_EQ(b.steps, 3);
}

TEST_F(RoutineTest, RoutineThatStopsItselfEndsAtItsNextWait) {
    Probe& probe = NewProbe();
    // The host and probe are parameters, not captures: a coroutine keeps its parameters in its own
    // frame, while captures stay in the lambda object, a temporary that is gone once this
    // statement ends.
    const RoutineId self = host.StartRoutine([](Host& h, Probe& p) -> Routine {
        co_await NextFrame{};
        // The routine is running while it is stopped, so its body goes on to the next co_await.
        // The step below is counted, the one after the wait is not.
        h.StopAllRoutines();
        ++p.steps;
        co_await NextFrame{};
        ++p.steps;
    }(host, probe));
    engine.RunFrames(3);
    EXPECT_EQ(probe.steps, 1);
    EXPECT_FALSE(host.IsRoutineRunning(self));
}

TEST_F(RoutineTest, ExceptionInARoutineIsLoggedAndEndsIt) {
    host.StartRoutine([]() -> Routine {
        // Waiting first makes the throw happen inside a frame of the engine, not inside
        // StartRoutine.
        co_await NextFrame{};
        throw std::runtime_error("bad routine");
    }());
    engine.RunFrames(2);
    EXPECT_TRUE(engine.GetLog().Contains("Host on \"host\" failed in a routine: bad routine"));
}

TEST_F(RoutineTest, DelayedCallsRunOnHiddenObjectsInDueOrder) {
    std::vector<int> calls;
    host.CallLater([&] { calls.push_back(2); }, 2.0f);
    host.CallLater([&] { calls.push_back(1); }, 1.0f, "first");
    // Due at the same moment as the call that adds 2. Calls due together run in the order they
    // were given, so 2 comes before 3, while the 1 given between them runs first.
    host.CallLater([&] { calls.push_back(3); }, 2.0f);
    object.SetShown(false);
    // One frame short of the first call's second.
    engine.RunFrames(59);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(host.HasDelayedCall("first"));
    engine.Step();
    EXPECT_EQ(calls, std::vector<int>{1});
    engine.RunFrames(60);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
}

TEST_F(RoutineTest, DelayedCallsWaitOnGameTimeAndCanBeCancelled) {
    int calls = 0;
    host.CallLater([&] { ++calls; }, 1.0f, "tick");
    host.CallLater([&] { calls += 10; }, 1.0f, "other");
    host.CancelDelayedCall("other");
    engine.GetTime().SetTimeScale(0.0f);
    engine.RunFrames(600);
    EXPECT_EQ(calls, 0);
    engine.GetTime().SetTimeScale(1.0f);
    // Exactly the 60 frames of one second: the 600 frozen ones count for nothing, and the
    // cancelled call would have made the total 11.
    engine.RunFrames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, DelayedCallsAreDroppedWithTheComponent) {
    int calls = 0;
    host.CallLater([&] { ++calls; }, 0.1f);
    engine.Destroy(host);
    // The call was due after about 6 frames, so 30 leave no doubt that it was dropped and not just
    // late.
    engine.RunFrames(30);
    EXPECT_EQ(calls, 0);
}

// The example at the top of Routine.h, word for word, so that it keeps compiling and doing what
// it says.
Routine LoadLater(Engine& engine) {
    co_await WaitGameSeconds{3.9f};                  // game time: stands still while the time scale is 0
    static_cast<void>(engine.LoadScene("GamePlay")); // a failure is logged by the engine
}

struct LaterLoader : Component {
    void Start() override { StartRoutine(LoadLater(GetEngine())); }
};

// Loading succeeds without putting anything in the scene, since the test only looks at the active
// scene's name. BuildList returns a reference to a member, valid as long as the source lives.
struct ExampleScenes : SceneSource {
    std::vector<std::string> names{"Splash", "GamePlay"};
    const std::vector<std::string>& BuildList() const override { return names; }
    Status Load(Scene& /*scene*/) override { return Status::Ok(); }
};

TEST(RoutineHeaderExample, LoadsTheSceneOnceItsWaitIsOver) {
    Engine engine(testing::QuietSettings());
    engine.SetSceneSource(std::make_unique<ExampleScenes>());
    ASSERT_TRUE(engine.LoadScene("Splash"));
    engine.Settle();
    engine.CreateObject("loader").AddComponent<LaterLoader>();
    // Started in the first frame, at 1/60 s: the wait is over 234 frames later.
    engine.RunFrames(234);
    EXPECT_EQ(engine.GetActiveScene().GetName(), "Splash");
    engine.Step();
    // The load the routine asks for has taken effect by the end of the same Step.
    EXPECT_EQ(engine.GetActiveScene().GetName(), "GamePlay");
}

} // namespace
} // namespace kestrel::platform
