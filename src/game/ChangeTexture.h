#pragma once
// The skin shop: pages through the skins on a showcase character, sells locked skins for coins
// and records the chosen one ("CurrentSkin"). Ownership is "skin" + n in the store; skin 0 is
// always owned. While "SkinsBuy" is 1 (unlock everything, or this shop's unlock-all) every skin is
// unlocked and the unlock-all button stays hidden.
//
// Skin n indexes newTexture, SkinPrice and "skin" + n alike. A skin without a price (SkinPrice
// shorter than newTexture) cannot be bought: it is logged once at start and buying it does nothing.

#include "platform/assets/Texture.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

#include <string_view>
#include <vector>

namespace kestrel::game {

class ChangeTexture final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "ChangeTexture";

    platform::Ref<platform::SceneObject> Player; // its renderer shows the skin
    platform::Ref<platform::SceneObject> NextBtn;
    platform::Ref<platform::SceneObject> PreviousBtn;
    platform::Ref<platform::SceneObject> PriceBtn;
    platform::Ref<platform::SceneObject> SelectBtn;
    platform::Ref<platform::SceneObject> NoCoins;
    platform::Ref<platform::SceneObject> UnlockskinsBtn;
    std::vector<platform::Ref<platform::Texture>> newTexture;
    std::vector<int> SkinPrice;
    platform::Ref<platform::Text> PriceText;
    int CurrentSkin = 0; // the shown skin

    // Button handlers.
    // Pages one skin on; nothing on the last skin.
    void Next();
    // Pages one skin back; nothing on skin 0.
    void Previous();
    // Buys the shown skin when the balance covers its price; opens NoCoins otherwise.
    void BuySkin();
    // Stores the shown skin as the choice when it is owned; nothing otherwise.
    void SelectedSkin();
    void UnlockSkins();
    // Closes NoCoins and asks for a rewarded ad for coins (no ads switch is consulted).
    void ONshowRewardedad();

protected:
    void Start() override;
    void Update() override;

private:
    [[nodiscard]] int SkinCount() const noexcept { return static_cast<int>(newTexture.size()); }
    void ShowSkin(int n);
    void StoreAllUnlocked();
};

} // namespace kestrel::game
