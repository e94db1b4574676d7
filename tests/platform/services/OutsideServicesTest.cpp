// The service stand-ins: completions after real-time delays, delivered at the end of a frame,
// cancelled with the objects that asked for them.

#include "platform/services/OutsideServices.h"

#include "platform/core/Engine.h"
#include "platform/services/AdsSdk.h"
#include "platform/services/RemoteConfig.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kestrel::platform {
namespace {

// Drives simulated ads, remote configuration and delayed callbacks by stepping an engine frame by
// frame, so that waiting is counted in frames. The fixture builds a quiet engine, hands it a
// service system with default settings and keeps a plain reference to it. Tests ask for something,
// run frames, and then look at what the callbacks recorded. The last two tests do without the
// fixture and check how the system gets installed into an engine.
class OutsideServicesTest : public ::testing::Test {
protected:
    Engine engine{testing::QuietSettings()};
    // Must stay below the engine: members are initialised in declaration order, and Install()
    // already uses the engine.
    OutsideServices& services = Install();

    OutsideServices& Install() {
        auto owned = std::make_unique<OutsideServices>(engine, ServicesConfig{});
        // Taken before the move, which leaves the pointer null. The engine owns the object from
        // then on.
        OutsideServices& result = *owned;
        engine.AddSystem(std::move(owned));
        return result;
    }
};

TEST_F(OutsideServicesTest, CompletesAfterItsRealDelayEvenWhileFrozen) {
    engine.GetTime().SetTimeScale(0.0f);
    int runs = 0;
    services.After(0.5, 0, [&runs] { ++runs; });
    EXPECT_EQ(runs, 0); // never inside the call
    // At 60 frames a second, 0.5 s is due on frame 30: 29 frames are too few, the next Step is
    // enough.
    engine.RunFrames(29);
    EXPECT_EQ(runs, 0);
    engine.Step();
    EXPECT_EQ(runs, 1);
}

TEST_F(OutsideServicesTest, ChainedCompletionsWaitForALaterFrameAndKeepTheirOrder) {
    std::vector<int> order;
    services.After(0.0, 0, [&] {
        order.push_back(1);
        // Due at once too, but queued while the first frame delivers its completions. It therefore
        // lands behind 2 and waits for the second Step.
        services.After(0.0, 0, [&] { order.push_back(3); });
    });
    services.After(0.0, 0, [&] { order.push_back(2); });
    engine.Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    engine.Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(OutsideServicesTest, CancelDropsWaitingAndSameFrameTasksOfTheOwner) {
    const auto owner = services.NewOwner();
    std::vector<int> order;
    // Queued under owner 0, so cancelling the other owner leaves it alone. Task 2 is due in the
    // same frame but comes after it.
    services.After(0.0, 0, [&] {
        order.push_back(1);
        services.Cancel(owner); // an ad destroyed by an earlier event of the same frame
    });
    services.After(0.0, owner, [&] { order.push_back(2); });
    services.After(1.0, owner, [&] { order.push_back(3); });
    // Two seconds of frames, past the one-second task, so its absence means it was dropped and is
    // not still waiting.
    engine.RunFrames(120);
    EXPECT_EQ(order, (std::vector<int>{1}));
    EXPECT_EQ(services.PendingCount(), 0U);
}

TEST_F(OutsideServicesTest, RemoteValuesAreSeenOnlyAfterActivation) {
    auto& remote = services.Remote();
    bool fetched = false;
    remote.Fetch(0.0, [&](FetchOutcome outcome) { fetched = outcome == FetchOutcome::Succeeded; });
    engine.RunFrames(60);
    ASSERT_TRUE(fetched);
    EXPECT_EQ(remote.GetValue("Banner").StringValue(), "");
    bool changed = false;
    remote.Activate([&](bool result) { changed = result; });
    engine.RunFrames(60);
    EXPECT_TRUE(changed);
    EXPECT_EQ(remote.GetValue("Banner").StringValue(), ServicesConfig::DefaultRemoteValues().at("Banner"));
    EXPECT_TRUE(remote.GetValue("NextAd").BooleanValue());
    EXPECT_FALSE(remote.GetValue("NoSuchKey").BooleanValue());
}

TEST_F(OutsideServicesTest, FailedFetchLeavesNothingToActivate) {
    ASSERT_TRUE(services.Set("network", "down"));
    FetchOutcome outcome = FetchOutcome::Succeeded;
    services.Remote().Fetch(0.0, [&](FetchOutcome result) { outcome = result; });
    // Asked for before any frame has run, while the fetch is still outstanding.
    services.Remote().Activate([](bool) {});
    engine.RunFrames(60);
    EXPECT_EQ(outcome, FetchOutcome::Failed);
    EXPECT_EQ(services.Remote().GetValue("Banner").StringValue(), "");
}

TEST_F(OutsideServicesTest, RewardedAdPaysBeforeItClosesAndNotAfterBeingDestroyed) {
    std::unique_ptr<RewardedAd> ad;
    services.Ads().LoadRewarded(
        "unit", AdRequest{}, [&](std::unique_ptr<RewardedAd> loaded, const ServiceError*) { ad = std::move(loaded); });
    engine.RunFrames(60);
    ASSERT_TRUE(ad);
    std::vector<std::string> events;
    ad->OnAdFullScreenContentClosed = [&] { events.emplace_back("closed"); };
    ad->Show([&](const Reward& reward) { events.push_back("reward " + reward.Type); });
    EXPECT_EQ(services.Overlay(), "rewarded");
    engine.RunFrames(5 * 60);
    EXPECT_EQ(events, (std::vector<std::string>{"reward coins", "closed"}));
    EXPECT_EQ(services.Overlay(), "");

    events.clear();
    // The close handler set above is still attached, so a late close would show up in the events
    // as well as a late reward.
    ad->Show([&](const Reward&) { events.emplace_back("reward"); });
    ad.reset(); // destroyed while showing: no reward, no close, overlay gone
    engine.RunFrames(6 * 60);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(services.Overlay(), "");
}

TEST_F(OutsideServicesTest, EmptyUnitIdentifierFailsToLoad) {
    std::string message = "unset";
    // The start value tells a callback that never ran ("unset") from one that ran without an error
    // ("no error").
    services.Ads().LoadInterstitial("", AdRequest{}, [&](std::unique_ptr<InterstitialAd> ad, const ServiceError* e) {
        EXPECT_FALSE(ad);
        message = e != nullptr ? e->Message : "no error";
    });
    engine.RunFrames(60);
    EXPECT_EQ(message, "Ad unit ID is empty.");
}

TEST(OutsideServicesInstallTest, EnsureReadsTheShippedFilesOnce) {
    Engine engine{testing::QuietSettings()};
    OutsideServices& first = OutsideServices::Ensure(engine);
    EXPECT_EQ(&OutsideServices::Ensure(engine), &first);
    EXPECT_FALSE(first.Build().BannerId.empty());
    EXPECT_TRUE(engine.GetLog().Lines().empty());
}

TEST(OutsideServicesInstallTest, InstallFromABadFileSaysSoAndRunsOnDefaults) {
    Engine engine{testing::QuietSettings()};
    EXPECT_FALSE(OutsideServices::InstallFromFile(engine, "/nonexistent/services.json"));
    // Installation goes ahead although the call returned false; the file's failure shows in the
    // result and in the log.
    ASSERT_NE(engine.GetSystem<OutsideServices>(), nullptr);
    EXPECT_FALSE(engine.GetLog().Lines().empty());
    EXPECT_EQ(engine.GetSystem<OutsideServices>()->Config().Fetch, FetchOutcome::Succeeded);
}

} // namespace
} // namespace kestrel::platform
