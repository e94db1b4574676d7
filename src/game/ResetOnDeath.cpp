#include "game/ResetOnDeath.h"

#include "game/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

#include <algorithm>

namespace kestrel::game {

void ResetOnDeath::AtCreation() {
    // A negative delay entered by the designer would fail the mission before the death shows.
    Delay = std::max(Delay, 0.0f);
}

void ResetOnDeath::OnDead() {
    Delay = std::max(Delay, 0.0f); // also when set after creation
    StartRoutine(FailLater());
}

platform::Routine ResetOnDeath::FailLater() {
    co_await platform::WaitGameSeconds{Delay};
    GetEngine().GetPrefs().SetInt(keys::kFail, 1);
    GetEngine().GetLog().Info("Game Failed");
}

} // namespace kestrel::game
