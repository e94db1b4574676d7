/*
 * Calls each vehicle component's own Register in turn, which keeps the names of fields and
 * handlers beside the members they expose.
 */
#include "platform/vehicles/VehicleComponents.h"

#include "platform/vehicles/Car.h"
#include "platform/vehicles/CarAIControl.h"
#include "platform/vehicles/CarCamera.h"
#include "platform/vehicles/CarUserControl.h"

namespace kestrel::platform {

void RegisterVehicleComponents(ComponentRegistry& registry) {
    Car::Register(registry);
    CarUserControl::Register(registry);
    CarAIControl::Register(registry);
    CarCamera::Register(registry);
}

} // namespace kestrel::platform
