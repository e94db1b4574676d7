// Resource files are outside data: a value of the wrong kind or out of range is an error naming
// the resource and the field, never a silent default or an out-of-range conversion.

#include "platform/assets/Assets.h"

#include "platform/assets/AudioClip.h"
#include "platform/assets/Material.h"
#include "platform/assets/Texture.h"
#include "platform/core/Engine.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace kestrel::platform {
namespace {

struct ResourceCase {
    const char* Label;
    AssetType Type;
    const char* Text;
    const char* Expected; // part of the error; null when the file loads

    // Test names in CTest show the label, not the bytes of the case.
    friend void PrintTo(const ResourceCase& value, std::ostream* out) { *out << value.Label; }
};

class ResourceFiles : public ::testing::TestWithParam<ResourceCase> {};

TEST_P(ResourceFiles, LoadOrFailNamingTheField) {
    const ResourceCase& c = GetParam();
    testing::TempFolder folder;
    folder.Write("resources/r.json", c.Text);
    folder.Write("resources/t.json", R"({ "type": "Texture", "width": 4, "height": 4 })");
    EngineSettings settings = testing::QuietSettings();
    settings.AssetsDir = folder.Path();
    Engine engine(settings);
    const Result<Ref<Object>> loaded = engine.GetAssets().Load("r", c.Type);
    if (c.Expected == nullptr) {
        EXPECT_TRUE(loaded) << loaded.Message();
    } else {
        ASSERT_FALSE(loaded);
        EXPECT_NE(loaded.Message().find(c.Expected), std::string::npos) << loaded.Message();
        EXPECT_NE(loaded.Message().find("\"r\""), std::string::npos) << loaded.Message();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceFiles,
    ::testing::Values(
        ResourceCase{"ClipWithLength", AssetType::AudioClip, R"({ "type": "AudioClip", "length": 2.5 })", nullptr},
        ResourceCase{"LengthOfTheWrongKind", AssetType::AudioClip, R"({ "type": "AudioClip", "length": "x" })",
                     "field \"length\": expected a number, found \"x\""},
        ResourceCase{"NegativeLength", AssetType::AudioClip, R"({ "type": "AudioClip", "length": -1 })",
                     "field \"length\": -1 is outside"},
        ResourceCase{"HugeTextureWidth", AssetType::Texture, R"({ "type": "Texture", "width": 1e30 })",
                     "field \"width\": 1e+30 is outside"},
        ResourceCase{"TypeThatIsNoText", AssetType::Texture, R"({ "type": 5 })", "file without a type"},
        ResourceCase{"MaterialWithColour", AssetType::Material,
                     R"({ "type": "Material", "mainTexture": "t", "color": [1, 0.5, 0] })", nullptr},
        ResourceCase{"ColourOfTheWrongShape", AssetType::Material, R"({ "type": "Material", "color": [1, "red", 0] })",
                     "field \"color\": expected [r, g, b] or [r, g, b, a]"},
        ResourceCase{"TextureThatIsNoPath", AssetType::Material, R"({ "type": "Material", "mainTexture": 3 })",
                     "field \"mainTexture\": expected a resource path"}),
    [](const ::testing::TestParamInfo<ResourceCase>& param) { return std::string(param.param.Label); });

} // namespace
} // namespace kestrel::platform
