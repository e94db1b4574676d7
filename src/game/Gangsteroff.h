#pragma once
// Keeps a gangster shown exactly while this object is shown.

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

#include <string_view>

namespace kestrel::game {

class Gangsteroff final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "Gangsteroff";

    platform::Ref<platform::SceneObject> Gangster;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace kestrel::game
