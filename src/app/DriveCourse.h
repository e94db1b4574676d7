#pragma once
// DriveCourse: the driving test scene's referee, on the player's car. It logs every police
// contact ("Police contact N", from a collider tagged "Police") and the end of the chase
// ("Finish reached", from a collider tagged "Finish"), which also hides PoliceCars. The missions
// count the same contacts toward the arrest; this scene only shows them.
// Scene data: "PoliceCars".

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

#include <string_view>

namespace kestrel::app {

class DriveCourse final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "DriveCourse";

    platform::Ref<platform::SceneObject> PoliceCars;

    [[nodiscard]] int PoliceContacts() const noexcept { return m_contacts; }

protected:
    void OnContactBegin(platform::Collider& other) override;

private:
    int m_contacts = 0;
};

} // namespace kestrel::app
