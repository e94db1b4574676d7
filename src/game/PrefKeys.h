#pragma once
// Every key the game keeps in the progress store, in one place, so that a key is spelled once.
// The texts are stored data: never change one, or installed games lose that piece of progress.
//
// Kinds: each key is always read and written with the kind given in its comment. Reading a
// missing key gives the default the reader passes (0 / 0.0 when none is given).

#include <string>
#include <string_view>

namespace kestrel::game::keys {

// --- Coins ---
inline constexpr std::string_view kCoin = "coin";   // int, balance, 0 or more
inline constexpr std::string_view kCoins = "Coins"; // int, total of the generic daily claim; never read

// --- Missions ---
inline constexpr std::string_view kUnlockedLevel1 = "UnlockedLevel1"; // int, unlocked count, 1 to missions + 1
inline constexpr std::string_view kLUnlock = "LUnlock";               // int, 1 = every mission unlocked
inline constexpr std::string_view kLevel = "Level";                   // int, mission number last chosen; never read
inline constexpr std::string_view kTutorial = "Tutorial";             // int, Next presses; never read
inline constexpr std::string_view kLevelCompleted = "LevelCompleted"; // int, Next presses; never read
inline constexpr std::string_view kCopKilled = "CopKilled";           // int, kills in the current mission
inline constexpr std::string_view kComplete = "complete";             // int, one-shot: mission won
inline constexpr std::string_view kFail = "fail";                     // int, one-shot: player died
inline constexpr std::string_view kVault = "vault";                   // int, 1 = vault door opened
inline constexpr std::string_view kTpanel = "Tpanel";                 // int, 1 = on-foot tutorial dismissed
inline constexpr std::string_view kCarTpanel = "CarTpanel";           // int, 1 = driving tutorial dismissed
inline constexpr std::string_view kCarEnter = "CarEnter";             // int, 1 while the player drives

// --- Weapons and skins ---
inline constexpr std::string_view kGunsUnlock = "GunsUnlock";   // int, 1 = all weapons unlocked
inline constexpr std::string_view kMaxGuns = "maxGuns";         // int, weapons in the shop, read with kDefaultMaxGuns
inline constexpr std::string_view kCurrentgun = "Currentgun";   // int, chosen weapon index
inline constexpr std::string_view kSkinsBuy = "SkinsBuy";       // int, 1 = all skins unlocked
inline constexpr std::string_view kCurrentSkin = "CurrentSkin"; // int, chosen skin index
inline constexpr int kDefaultMaxGuns = 3;

// Values of the string unlock keys ("Gun" + n, "skin" + n). Anything but kUnlocked is locked.
inline constexpr std::string_view kUnlocked = "Unlocked";
inline constexpr std::string_view kLocked = "Locked";

// --- Daily reward and seasonal gifts ---
inline constexpr std::string_view kCurrentDay = "CurrentDay";         // int, read with default 1
inline constexpr std::string_view kLastClaimedDay = "LastClaimedDay"; // int, day of year, read with default -1
inline constexpr std::string_view kDay1 = "day1";                     // int, never read
inline constexpr std::string_view kChristmasgame = "christmasgame";   // int
inline constexpr std::string_view kChristmashat = "Christmashat";     // int
inline constexpr std::string_view kNewsound = "newsound";             // int, never read
inline constexpr std::string_view kNewyeargift = "Newyeargift";       // int

// --- Ads ---
inline constexpr std::string_view kRemoveAds = "RemoveAds";               // int, 1 = no banner/interstitial/rewarded
inline constexpr std::string_view kShowingAppOpenAd = "ShowingAppOpenAd"; // int, 1 = app-open ad tried this launch

// --- Audio ---
inline constexpr std::string_view kVolume = "Volume";             // float, read only when present
inline constexpr std::string_view kMasterVolume = "MasterVolume"; // float, read with default 0.5

// --- Formatted keys (plain decimal index, no leading zeros) ---
// "Gun" + n: string, weapon n unlock state.
[[nodiscard]] inline std::string GunKey(int index) {
    return "Gun" + std::to_string(index);
}
// "skin" + n: string, skin n unlock state.
[[nodiscard]] inline std::string SkinKey(int index) {
    return "skin" + std::to_string(index);
}
// "ClaimedDay_{0}": int, reward button n claimed through the generic claim.
[[nodiscard]] inline std::string ClaimedDayKey(int index) {
    return "ClaimedDay_" + std::to_string(index);
}
// "day{0}cliamed": int, the fixed reward of day n was taken (the spelling is stored data).
[[nodiscard]] inline std::string DayClaimedKey(int day) {
    return "day" + std::to_string(day) + "cliamed";
}

} // namespace kestrel::game::keys
