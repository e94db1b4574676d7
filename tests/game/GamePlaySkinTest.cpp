// The player's skin at mission start: the chosen skin, the Christmas texture over any choice
// while the hat is on, and skin 0 for a stored choice outside the list.

#include "game/GamePlaySkin.h"

#include "ShellFixture.h"
#include "game/PrefKeys.h"
#include "platform/assets/Texture.h"
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>
#include <string>

namespace kestrel::game {
namespace {

class GamePlaySkinTest : public testing::ShellFixture {
protected:
    // The texture the model wears after its start.
    const platform::Texture* Worn() {
        platform::SceneObject& model = engine.CreateObject("Model");
        auto& renderer = model.AddComponent<platform::Renderer>();
        auto& skin = model.AddComponent<GamePlaySkin>();
        skin.newTexturer = &christmas;
        for (platform::Texture& texture : skins) {
            skin.newTexture.emplace_back(&texture);
        }
        engine.Step();
        EXPECT_EQ(skin.characterRenderer.Get(), &renderer);
        return renderer.GetMaterial().GetMainTexture().Get();
    }

    platform::Texture christmas{"skins/christmas", 1, 1};
    platform::Texture skins[3] = {{"skins/skin0", 1, 1}, {"skins/skin1", 1, 1}, {"skins/skin2", 1, 1}};
};

TEST_F(GamePlaySkinTest, WearsTheChosenSkinOrTheChristmasTextureWhileTheHatIsOn) {
    for (const int chosen : {0, 1, 2}) {
        for (const int hat : {0, 1}) {
            SCOPED_TRACE("skin " + std::to_string(chosen) + ", hat " + std::to_string(hat));
            Prefs().SetInt(keys::kCurrentSkin, chosen);
            Prefs().SetInt(keys::kChristmashat, hat);
            EXPECT_EQ(Worn(), hat == 1 ? &christmas : &skins[chosen]);
        }
    }
}

TEST_F(GamePlaySkinTest, AStoredSkinOutsideTheListWearsSkinZero) {
    for (const int stored : {-1, 3, 1000}) {
        SCOPED_TRACE(stored);
        Prefs().SetInt(keys::kCurrentSkin, stored);
        EXPECT_EQ(Worn(), &skins[0]);
        EXPECT_EQ(engine.GetLog().Lines().back().Level, platform::LogLevel::Warning);
    }
}

} // namespace
} // namespace kestrel::game
