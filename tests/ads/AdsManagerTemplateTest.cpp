// The shipped ads manager template: it loads, and a copy of it is the registered manager with
// its own two hidden covers.

#include "ads/AdsComponents.h"
#include "ads/GoogleAds.h"
#include "platform/components/PlatformComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/scenes/JsonSceneSource.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kestrel::ads {
namespace {

// Holds a template reference, as the splash screen's Ads_Android field does.
struct TemplateHolder : platform::Component {
    // Must match the "type" string in the Boot scene written below, which is how the loader finds
    // this component.
    static constexpr std::string_view kTypeName = "TemplateHolder";
    platform::Ref<platform::SceneObject> source;
};

// Builds a small asset folder around the shipped template, loads a scene whose one component
// refers to it, and copies the template through that reference.
TEST(AdsManagerTemplateTest, CopyIsTheManagerWithItsOwnHiddenCovers) {
    kestrel::testing::TempFolder assets;
    assets.Write("scenes/build.json", R"({"scenes": ["Boot"]})");
    assets.Write("scenes/Boot.json", R"({"objects": [{"name": "Boot", "components": [
        {"type": "TemplateHolder", "fields": {"source": {"template": "AdsManager"}}}]}]})");
    std::filesystem::create_directories(assets.Path() / "templates");
    // The real file is copied in, not a written imitation, so a change to the shipped template is
    // what gets tested.
    std::filesystem::copy_file(std::filesystem::path(KESTREL_ASSETS_DIR) / "templates" / "AdsManager.json",
                               assets.Path() / "templates" / "AdsManager.json");

    platform::Engine engine{kestrel::testing::QuietSettings()};
    // The scene and the template name their components by type, so the types have to be registered
    // before LoadScene reads them.
    platform::RegisterPlatformComponents(engine.GetRegistry());
    RegisterAdsComponents(engine.GetRegistry());
    engine.GetRegistry().Register<TemplateHolder>().Field("source", &TemplateHolder::source);
    auto source = platform::JsonSceneSource::Open(assets.Path());
    // Has to stop the test on failure, since the value is moved out of the result next.
    ASSERT_TRUE(source) << source.Message();
    engine.SetSceneSource(std::move(source).Value());
    ASSERT_TRUE(engine.LoadScene("Boot"));
    engine.Settle();
    ASSERT_EQ(engine.GetActiveScene().GetName(), "Boot");
    EXPECT_EQ(GoogleAds::Instance(), nullptr); // the template itself never wakes

    const auto* holder = engine.FindAnyComponent<TemplateHolder>();
    ASSERT_TRUE(holder != nullptr && holder->source);
    platform::SceneObject& copy = engine.Copy(*holder->source);
    // No frame runs between the copy and this check, so the manager must have registered itself
    // during Copy.
    GoogleAds* ads = GoogleAds::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(&ads->GetSceneObject(), &copy);
    EXPECT_EQ(copy.GetName(), "AdsManager");
    for (const auto* panel : {&ads->AdLoadingPanel, &ads->AppOpenLoadPanel}) {
        ASSERT_TRUE(*panel);
        // The panels' parent must be the copy. References still pointing at the template's own
        // children would be set and hidden too, and this line alone would tell them apart.
        EXPECT_EQ(&(*panel)->GetTransform().GetParent()->GetSceneObject(), &copy);
        EXPECT_FALSE((*panel)->IsShownSelf());
    }
    EXPECT_EQ(ads->AdLoadingPanel->GetName(), "AdLoadingPanel");
    EXPECT_EQ(ads->AppOpenLoadPanel->GetName(), "AppOpenLoadPanel");
    EXPECT_TRUE(ads->PlayAd && ads->NextAd && ads->LevelCompleteAd);
    // The template names no identifiers; the build's fill them in.
    EXPECT_EQ(ads->defaultInterstitialId, "ca-app-pub-1111111111111111/1000000003");
}

} // namespace
} // namespace kestrel::ads
