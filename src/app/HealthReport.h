#pragma once
// HealthReport: writes "<object> health <H>" to the log each time a hit reaches its object, H
// being the health left (whole points, from the object's CharacterHealth). The test scenes put it
// on the player so that a run's log shows the damage it takes. No scene data.

#include "platform/core/Component.h"
#include "platform/kit/CharacterListener.h"

#include <string_view>

namespace kestrel::app {

class HealthReport final : public platform::Component, public platform::CharacterListener {
public:
    static constexpr std::string_view kTypeName = "HealthReport";

    void OnHit(const platform::Hit& hit) override;
};

} // namespace kestrel::app
