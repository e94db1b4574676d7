// The volume settings and the two track switchers.

#include "ShellFixture.h"
#include "game/MusicController.h"
#include "game/PrefKeys.h"
#include "game/SoundSwitcher.h"
#include "game/VolumeControl.h"
#include "game/VolumeController.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kestrel::game {
namespace {

// Checks how volume settings and track lists reach the audio sources and the stored preferences.
// The fixtures build their component on a hidden object, wire its references, then show it and
// step the engine, so that it starts with everything in place. Tests then move a slider or press a
// switch and read back volumes, clips and keys. The switcher tests are written once and run for
// both switchers, reaching each one's fields and button through a traits type.
class VolumeControlTest : public testing::ShellFixture {
protected:
    // A test that needs a stored volume must write it before calling this, because the setting is
    // read when the panel is shown and stepped.
    VolumeControl& Open() {
        platform::SceneObject& panel = engine.CreateObject("Settings");
        panel.SetShown(false);
        auto& control = panel.AddComponent<VolumeControl>();
        slider = &engine.CreateObject("volumeSlider", &panel.GetTransform()).AddComponent<platform::Slider>();
        slider2 = &engine.CreateObject("volumeSlide2r", &panel.GetTransform()).AddComponent<platform::Slider>();
        music = &engine.CreateObject("audioSource", &panel.GetTransform()).AddComponent<platform::AudioSource>();
        sound = &engine.CreateObject("audioSource1", &panel.GetTransform()).AddComponent<platform::AudioSource>();
        // The two volumes differ so that a test can tell which source each slider took its value
        // from.
        music->SetVolume(0.8f);
        sound->SetVolume(0.3f);
        control.volumeSlider = slider;
        control.volumeSlide2r = slider2;
        control.audioSource = music;
        control.audioSource1 = sound;
        panel.SetShown(true);
        engine.Step();
        return control;
    }

    platform::Ref<platform::Slider> slider;
    platform::Ref<platform::Slider> slider2;
    platform::Ref<platform::AudioSource> music;
    platform::Ref<platform::AudioSource> sound;
};

TEST_F(VolumeControlTest, FirstStartShowsTheSourcesOwnVolumesAndStoresNothing) {
    Open();
    // The pairs are crossed at the start: volumeSlider shows audioSource1's 0.3 and volumeSlide2r
    // shows audioSource's 0.8.
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.3f) << "the first slider shows the second source";
    EXPECT_FLOAT_EQ(slider2->GetValue(), 0.8f);
    // Filling in the sliders at the start must not count as a change by the player, or the key
    // would exist already.
    EXPECT_FALSE(Prefs().HasKey(keys::kVolume));

    slider2->SetValue(0.25f);
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.25f);
    // The fallback of -1 lies outside the volume range, so a missing key cannot pass for a stored
    // value.
    EXPECT_FLOAT_EQ(Prefs().GetFloat(keys::kVolume, -1.0f), 0.25f);
    EXPECT_FLOAT_EQ(sound->GetVolume(), 0.3f) << "the second source takes the setting only at the next start";

    slider->SetValue(0.6f);
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.6f) << "either slider sets the first source";
    EXPECT_FLOAT_EQ(Prefs().GetFloat(keys::kVolume, -1.0f), 0.6f);
}

TEST_F(VolumeControlTest, AStoredVolumeSetsBothSlidersAndSources) {
    Prefs().SetFloat(keys::kVolume, 0.4f);
    // Saving empties the pending writes, so whatever is pending after Open would have been written
    // by the control itself.
    ASSERT_TRUE(Prefs().Save());
    Open();
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.4f);
    EXPECT_FLOAT_EQ(slider2->GetValue(), 0.4f);
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.4f);
    EXPECT_FLOAT_EQ(sound->GetVolume(), 0.4f);
    EXPECT_FALSE(Prefs().HasPendingWrites()) << "showing the setting does not store it again";
}

TEST_F(VolumeControlTest, ASliderThatOutlivesTheSettingDoesNothing) {
    VolumeControl& control = Open();
    // Only the component is destroyed. The slider sits on a child object and lives on, so its next
    // change must not reach the dead control; a stored key would show that it did.
    engine.Destroy(control);
    engine.Step();
    slider->SetValue(0.1f);
    EXPECT_FALSE(Prefs().HasKey(keys::kVolume));
}

class VolumeControllerTest : public testing::ShellFixture {
protected:
    // An empty key leaves the component's own default in place. Another key has to be set before
    // the object is shown, since the stored value is read at the start.
    VolumeController& Open(const std::string& key = {}) {
        platform::SceneObject& root = engine.CreateObject("Music");
        root.SetShown(false);
        auto& controller = root.AddComponent<VolumeController>();
        if (!key.empty()) {
            controller.playerPrefKey = key;
        }
        // The sources are never handed to the controller; it gathers them itself. The three cover
        // its own object, a shown child and a hidden child.
        own = &root.AddComponent<platform::AudioSource>();
        child = &engine.CreateObject("Child", &root.GetTransform()).AddComponent<platform::AudioSource>();
        platform::SceneObject& hidden = engine.CreateObject("Hidden", &root.GetTransform());
        hidden.SetShown(false);
        hiddenSource = &hidden.AddComponent<platform::AudioSource>();
        slider = &engine.CreateObject("volumeSlider").AddComponent<platform::Slider>();
        controller.volumeSlider = slider;
        root.SetShown(true);
        engine.Step();
        return controller;
    }

    platform::Ref<platform::AudioSource> own;
    platform::Ref<platform::AudioSource> child;
    platform::Ref<platform::AudioSource> hiddenSource;
    platform::Ref<platform::Slider> slider;
};

TEST_F(VolumeControllerTest, AFreshInstallPlaysAtHalfAndStoresIt) {
    VolumeController& controller = Open();
    EXPECT_EQ(controller.audioSources.size(), 2u) << "sources on hidden children are left out";
    EXPECT_FLOAT_EQ(own->GetVolume(), 0.5f);
    EXPECT_FLOAT_EQ(child->GetVolume(), 0.5f);
    // 1.0 is the volume the source was created with, so the controller has not touched it.
    EXPECT_FLOAT_EQ(hiddenSource->GetVolume(), 1.0f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
    // Unlike VolumeControl, which stores nothing until a slider moves, this controller writes its
    // starting value on the first run.
    EXPECT_FLOAT_EQ(Prefs().GetFloat(keys::kMasterVolume, -1.0f), 0.5f);
}

TEST_F(VolumeControllerTest, TheStoredValueAndSliderMovesReachEverySource) {
    // 0.2 differs from the fresh-install value of 0.5, so the check after Open proves that the
    // stored value was read.
    Prefs().SetFloat(keys::kMasterVolume, 0.2f);
    Open();
    EXPECT_FLOAT_EQ(own->GetVolume(), 0.2f);
    slider->SetValue(0.9f);
    EXPECT_FLOAT_EQ(own->GetVolume(), 0.9f);
    EXPECT_FLOAT_EQ(child->GetVolume(), 0.9f);
    EXPECT_FLOAT_EQ(Prefs().GetFloat(keys::kMasterVolume), 0.9f);
}

TEST_F(VolumeControllerTest, TheDesignerCanNameAnotherKey) {
    Prefs().SetFloat("SfxVolume", 0.7f);
    Open("SfxVolume");
    EXPECT_FLOAT_EQ(own->GetVolume(), 0.7f);
    // The named key replaces the default one for writing too; otherwise the start would have left
    // a value here.
    EXPECT_FALSE(Prefs().HasKey(keys::kMasterVolume));
}

// Both switchers follow one rule; the traits say where each keeps its list and index.
struct MusicTraits {
    using Type = MusicController;
    // Clips and Index return references, because Make fills the list and sets the index through
    // them.
    static detail::ClipList& Clips(Type& c) { return c.musicClips; }
    static int& Index(Type& c) { return c.currentTrackIndex; }
    static void Press(Type& c) { c.ChangeMusic(); }
    // With no source assigned, a press still moves this switcher's index from 0 to 1, while
    // SoundSwitcher's stays at 0.
    static constexpr bool kAdvancesWithoutSource = true;
};
struct SoundTraits {
    using Type = SoundSwitcher;
    static detail::ClipList& Clips(Type& c) { return c.soundTracks; }
    static int& Index(Type& c) { return c.currentSoundIndex; }
    static void Press(Type& c) { c.SwitchSound(); }
    static constexpr bool kAdvancesWithoutSource = false;
};

template <class Traits> class TrackSwitcherTest : public testing::ShellFixture {
protected:
    using Switcher = typename Traits::Type;

    TrackSwitcherTest() {
        for (const char* name : {"audio/one", "audio/two", "audio/three"}) {
            clips.push_back(std::make_unique<platform::AudioClip>(name, 30.0f));
        }
    }

    // clipCount may be at most 3, the number of clips the fixture owns. startIndex is passed on
    // unchecked, so tests can start outside the list.
    Switcher& Make(int startIndex, std::size_t clipCount, bool withSource = true) {
        platform::SceneObject& object = engine.CreateObject("Jukebox");
        object.SetShown(false);
        auto& switcher = object.template AddComponent<Switcher>();
        source = &object.template AddComponent<platform::AudioSource>();
        // Keeps the source silent by itself, so whatever plays was started by the switcher.
        source->playAtStart = false;
        // The source exists even when it is not assigned, so Playing can still look at it and
        // report that it stayed silent.
        if (withSource) {
            switcher.audioSource = source;
        }
        for (std::size_t i = 0; i < clipCount; ++i) {
            Traits::Clips(switcher).emplace_back(clips[i].get());
        }
        Traits::Index(switcher) = startIndex;
        object.SetShown(true);
        engine.Step();
        return switcher;
    }

    [[nodiscard]] std::string Playing() const {
        return source->IsPlaying() && source->GetClip() ? source->GetClip()->GetPath() : "nothing";
    }

    // Owns the clips while the switcher's list refers to them by address. Holding them by pointer
    // keeps those addresses fixed as the vector grows.
    std::vector<std::unique_ptr<platform::AudioClip>> clips;
    platform::Ref<platform::AudioSource> source;
};

using SwitcherKinds = ::testing::Types<MusicTraits, SoundTraits>;
TYPED_TEST_SUITE(TrackSwitcherTest, SwitcherKinds);

TYPED_TEST(TrackSwitcherTest, StartsOnTheDesignersTrackAndWrapsToTheFirst) {
    // Starting at index 1 of 3, the presses lead to 2 and then past the end to 0: two, three, one.
    auto& switcher = this->Make(1, 3);
    EXPECT_EQ(this->Playing(), "audio/two");
    TypeParam::Press(switcher);
    EXPECT_EQ(this->Playing(), "audio/three");
    TypeParam::Press(switcher);
    EXPECT_EQ(this->Playing(), "audio/one");
    EXPECT_EQ(TypeParam::Index(switcher), 0);
}

TYPED_TEST(TrackSwitcherTest, AnEmptyListPlaysNothing) {
    auto& switcher = this->Make(0, 0);
    // With no clips there is no index to wrap to, so the press must leave it at 0.
    TypeParam::Press(switcher);
    EXPECT_EQ(this->Playing(), "nothing");
    EXPECT_EQ(TypeParam::Index(switcher), 0);
}

TYPED_TEST(TrackSwitcherTest, AStartIndexOutsideTheListIsReportedAndTheButtonRecovers) {
    auto& switcher = this->Make(-4, 3);
    EXPECT_EQ(this->Playing(), "nothing");
    ASSERT_FALSE(this->engine.GetLog().Lines().empty());
    // The report must name the object, so a designer can find the switcher with the bad index. It
    // is expected as the newest log line.
    EXPECT_NE(this->engine.GetLog().Lines().back().Text.find("on \"Jukebox\""), std::string::npos);
    TypeParam::Press(switcher);
    // Any index inside the list will do; the test does not fix which track the press recovers to.
    EXPECT_GE(TypeParam::Index(switcher), 0);
    EXPECT_LT(TypeParam::Index(switcher), 3);
    EXPECT_NE(this->Playing(), "nothing");
}

TYPED_TEST(TrackSwitcherTest, WithoutASourceNothingPlays) {
    auto& switcher = this->Make(0, 3, /*withSource=*/false);
    TypeParam::Press(switcher);
    EXPECT_EQ(this->Playing(), "nothing");
    EXPECT_EQ(TypeParam::Index(switcher), TypeParam::kAdvancesWithoutSource ? 1 : 0);
}

} // namespace
} // namespace kestrel::game
