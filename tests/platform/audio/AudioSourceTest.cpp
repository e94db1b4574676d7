/*
 * Checks that a source's playback follows the engine's game time and the state of its object. The
 * fixture puts a one-second clip on a speaker, and the tests then step frames and read the
 * position and the playing state. Frozen time, pausing, looping, hiding, changing the clip and
 * copying the object are each tried against that same clock.
 */
#include "platform/audio/AudioSource.h"

#include "platform/components/PlatformComponents.h"
#include "platform/core/Engine.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace kestrel::platform {
namespace {

// Ten frames a second, so a one-second clip lasts exactly ten frames of game time.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() { source.SetClip(Ref<AudioClip>(&clip)); }

    void Frames(int count) { engine.RunFrames(static_cast<std::uint64_t>(count)); }

    Engine engine{testing::QuietSettings(10.0)};
    AudioClip clip{"audio/beep", 1.0f};
    // The two references are set from the members above them, so the engine must be declared
    // first.
    SceneObject& object = engine.CreateObject("Speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, ClipStopsPlayingAfterItsLengthOfGameTime) {
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    Frames(9);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.GetPlaybackTime(), 0.9f, 1e-5f);
    // The tenth frame reaches the clip's length of 1.0 s, which ends playback and puts the
    // position back to 0.
    Frames(1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.GetPlaybackTime(), 0.0f);
}

TEST_F(AudioSourceTest, FrozenTimeHoldsPlaybackAndPauseHoldsThePosition) {
    source.Play();
    Frames(3);
    engine.GetTime().SetTimeScale(0.0f);
    Frames(100);
    EXPECT_TRUE(source.IsPlaying());
    engine.GetTime().SetTimeScale(1.0f);
    Frames(2);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    Frames(50);
    source.UnPause();
    // Three frames before the freeze and two after it make 0.5 s; the 100 frozen and 50 paused
    // frames add nothing. Five more frames then reach the end.
    EXPECT_NEAR(source.GetPlaybackTime(), 0.5f, 1e-5f);
    Frames(4);
    EXPECT_TRUE(source.IsPlaying());
    Frames(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingAndWraps) {
    source.loop = true;
    source.Play();
    Frames(25);
    EXPECT_TRUE(source.IsPlaying());
    // 25 frames are 2.5 s, which is two full passes of the clip and 0.5 s of the third.
    EXPECT_NEAR(source.GetPlaybackTime(), 0.5f, 1e-5f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, HidingStopsAndShowingAgainRestartsWhenPlayAtStart) {
    source.Play();
    Frames(5);
    object.SetShown(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Play(); // refused while hidden
    EXPECT_FALSE(source.IsPlaying());
    object.SetShown(true);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.GetPlaybackTime(), 0.0f);
    // The two plays are the first call and the restart on showing; the call refused while hidden
    // is not counted.
    EXPECT_EQ(source.GetPlayCount(), 2u);

    source.playAtStart = false;
    object.SetShown(false);
    object.SetShown(true);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, NewClipStopsTheOldOne) {
    source.Play();
    AudioClip other{"audio/other", 2.0f};
    source.SetClip(Ref<AudioClip>(&other));
    EXPECT_FALSE(source.IsPlaying());
    // Also lets go of the local clip before it goes out of scope.
    source.SetClip(nullptr);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, TemplateCopyKeepsTheClipButPlaysNothing) {
    RegisterPlatformComponents(engine.GetRegistry());
    // Turned off so that the copy does not start by itself when it wakes, which would hide whether
    // the playing state had been copied.
    source.playAtStart = false;
    source.SetVolume(0.4f);
    source.Play();
    auto* copied = engine.Copy(object).FindComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetClip().Get(), &clip);
    EXPECT_FLOAT_EQ(copied->GetVolume(), 0.4f);
    EXPECT_FALSE(copied->IsPlaying());
    EXPECT_TRUE(source.IsPlaying());
}

} // namespace
} // namespace kestrel::platform
