#pragma once
// On an enemy: once the kit reports its death, the body is removed Delay seconds later. Removal
// is what a KillCounter on the same object counts.

#include "platform/core/Component.h"
#include "platform/kit/CharacterListener.h"

#include <string_view>

namespace kestrel::game {

class RemoveWhenDead final : public platform::Component, public platform::CharacterListener {
public:
    static constexpr std::string_view kTypeName = "RemoveWhenDead";

    float Delay = 1.0f; // game seconds

    void OnDead() override;
};

} // namespace kestrel::game
