#pragma once
// The home menu: starts the game clock, shows the app-open ad once per launch and the banner,
// and runs the menu's buttons (play, web links, exit, the unlock and remove-ads purchases).

#include "game/BuildSettings.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

#include <string_view>

namespace kestrel::game {

class HomeManager final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "HomeManager";

    platform::Ref<platform::SceneObject> LevelUnlockBtn;
    platform::Ref<platform::SceneObject> RemoveAdsBtn;

    // Button handlers.
    // The Play button: an interstitial when the PlayAd switch is on.
    void Playbtnad();
    // The three web links; each does nothing when the build gives no address for it.
    void PrivacyVisit();
    void RateUs();
    void MoreGames();
    void Exit();
    // Unlocks every weapon ("maxGuns" of them) and saves the store at once.
    void UnlockAllGuns();
    void UnlockAllLevels();
    void RemoveAllAds();
    // Removes ads and unlocks the skins and the missions; weapons are not included.
    void UnlockEverything();

protected:
    void Start() override;

private:
    void StoreRemoveAds();
    void OpenLink(const std::string& url);

    BuildSettings m_links;
};

} // namespace kestrel::game
