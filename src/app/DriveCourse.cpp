/*
 * Sorts each contact that begins on this object by the other collider's tag and keeps a running
 * count of the police ones.
 */
#include "app/DriveCourse.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

#include <fmt/format.h>

namespace kestrel::app {

void DriveCourse::OnContactBegin(platform::Collider& other) {
    const platform::SceneObject& object = other.GetSceneObject();
    if (object.HasTag("Police")) {
        // Raised before logging, so the first contact reads 1.
        ++m_contacts;
        GetEngine().GetLog().Info(fmt::format("Police contact {}", m_contacts));
    } else if (object.HasTag("Finish")) {
        GetEngine().GetLog().Info("Finish reached");
        if (platform::SceneObject* police = PoliceCars.Get()) {
            police->SetShown(false);
        }
    }
}

} // namespace kestrel::app
