#pragma once
// On the player character: its death fails the mission. Delay seconds of game time after the
// kit reports the death, "fail" is raised for the mission controller.

#include "platform/core/Component.h"
#include "platform/kit/CharacterListener.h"

#include <string_view>

namespace kestrel::game {

class ResetOnDeath final : public platform::Component, public platform::CharacterListener {
public:
    static constexpr std::string_view kTypeName = "ResetOnDeath";

    float Delay = 3.0f; // never below 0

    void OnDead() override;

protected:
    void AtCreation() override;

private:
    platform::Routine FailLater();
};

} // namespace kestrel::game
