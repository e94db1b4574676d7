/*
 * Passes one registry through the engine's component types and then through four functions that
 * register whole groups. AudioSource::Register shows the pattern: the type first, then its fields
 * and handlers under the names used to reach them. A new type with a Register of its own needs a
 * call here.
 */
#include "platform/components/PlatformComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/kit/KitComponents.h"
#include "platform/navigation/NavigationComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/LineDrawing.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkySettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicles/VehicleComponents.h"

namespace kestrel::platform {

void RegisterPlatformComponents(ComponentRegistry& registry) {
    Text::Register(registry);
    Button::Register(registry);
    Slider::Register(registry);
    Image::Register(registry);
    AudioSource::Register(registry);
    Animator::Register(registry);
    Renderer::Register(registry);
    LineDrawing::Register(registry);
    SkySettings::Register(registry);
    Camera::Register(registry);
    // From here on each call covers a group, so a type belonging to one is added inside that
    // group's function.
    RegisterPhysicsComponents(registry);
    RegisterNavigationComponents(registry);
    RegisterKitComponents(registry);
    RegisterVehicleComponents(registry);
}

} // namespace kestrel::platform
