#pragma once
// The mission selection screen: unlocks the mission buttons by the stored unlocked count, starts
// the chosen mission (sets the mission index and loads the mission scene after a fixed wait), and
// runs its unlock-all and remove-ads purchases.
//
// Each mission button's second child is its lock overlay; unlocking a button hides it.

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

#include <string_view>
#include <vector>

namespace kestrel::platform {
class PrefStore;
}

namespace kestrel::game {

class LevelSelection final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "LevelSelection";
    static constexpr float kLoadDelaySeconds = 3.9f; // game time
    static constexpr std::string_view kMissionScene = "GamePlay";

    // The screen that woke last; none once it is destroyed.
    static inline platform::Ref<LevelSelection> instance;

    platform::Ref<platform::SceneObject> loading;
    platform::Ref<platform::SceneObject> unlockallgunbtn; // designer data only
    platform::Ref<platform::SceneObject> removeAdsbtn;
    platform::Ref<platform::SceneObject> unlockAllLevels;
    // One button per mission, in mission order.
    std::vector<platform::Ref<platform::Button>> levelsHolder;
    int unlockLevelNum = 0;
    int levelNumber = 1; // designer data only

    // Button handlers.
    // Starts mission levelNum (1-based) when it is unlocked; a locked mission does nothing.
    void LoadLevel(int levelNum);
    void UnlockAllLevels();
    // Removes ads; the banners stay until the next screen asks for them.
    void RemoveAllAds();

protected:
    void AtCreation() override;
    void Start() override;

private:
    // Hides the lock overlay of the first count buttons; a count beyond the buttons unlocks all.
    void UnlockLevels(int count);
    // Stores every mission button as unlocked, never lowering the stored count.
    void StoreAllUnlocked(platform::PrefStore& prefs) const;
    [[nodiscard]] int ButtonCount() const noexcept { return static_cast<int>(levelsHolder.size()); }
    platform::Routine LoadMission();
};

} // namespace kestrel::game
