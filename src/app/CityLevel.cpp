/*
 * Builds the level once, at creation, turning each generated box into a numbered child of this
 * object whose pose and collider are set while it is hidden.
 */
#include "app/CityLevel.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/level/CityTestLevel.h"
#include "platform/physics/BoxCollider.h"

#include <string>

namespace kestrel::app {

void CityLevel::AtCreation() {
    const platform::CityTestLevel level =
        platform::CityTestLevel::Generate(static_cast<std::uint32_t>(seed), size, cratesPerBlock);
    platform::Engine& engine = GetEngine();
    for (std::size_t i = 0; i < level.Boxes.size(); ++i) {
        const platform::StaticBox& box = level.Boxes[i];
        platform::SceneObject& object = engine.CreateObject("Box" + std::to_string(i), &GetTransform());
        // The physics takes a collider's shape when its object wakes: shown once it is set.
        object.SetShown(false);
        object.GetTransform().SetPosition(box.Center);
        object.GetTransform().SetEulerAngles({0.0f, box.YawDegrees, 0.0f});
        // The generator gives half extents and the collider takes full edge lengths, so a half
        // extent of 5 becomes a size of 10.
        object.AddComponent<platform::BoxCollider>().size = box.HalfExtents * 2.0f;
        object.SetShown(true);
    }
}

} // namespace kestrel::app
