/*
 * Turns key presses into inputs that the Car on the same object holds. Update starts from the
 * car's present values and replaces those a key names, so pressing "a" keeps the throttle.
 */
#include "platform/vehicles/CarUserControl.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicles/Car.h"

namespace kestrel::platform {

Car* CarUserControl::OwnCar() const noexcept {
    return GetSceneObject().FindComponent<Car>();
}

void CarUserControl::Drive(float throttle, float steering) {
    if (Car* car = OwnCar()) {
        car->SetBraking(false);
        car->SetDriveInput(throttle, steering);
    }
}

void CarUserControl::Brake() {
    if (Car* car = OwnCar()) {
        car->SetBraking(true);
    }
}

void CarUserControl::Update() {
    Car* car = OwnCar();
    if (car == nullptr) {
        return;
    }
    const Input& input = GetEngine().GetInput();
    float throttle = car->Throttle();
    float steering = car->Steering();
    bool changed = false;
    const auto key = [&](std::string_view name, float& value, float to) {
        if (input.KeyWentDown(name)) {
            value = to;
            changed = true;
        }
    };
    key("w", throttle, 1.0f);
    key("s", throttle, -1.0f);
    key("a", steering, -1.0f);
    key("d", steering, 1.0f);
    if (input.KeyWentDown("x")) {
        throttle = 0.0f;
        steering = 0.0f;
        changed = true;
    }
    // Drive releases the brakes, so calling it without a key press would undo Brake in the next
    // frame.
    if (changed) {
        Drive(throttle, steering);
    }
    // Handled after Drive so that "space" pressed together with "w" leaves the car braking; the
    // throttle stays stored and acts once the brake is released.
    if (input.KeyWentDown("space")) {
        Brake();
    }
}

void CarUserControl::Register(ComponentRegistry& registry) {
    registry.Register<CarUserControl>()
        .Handler("Drive", &CarUserControl::Drive)
        .Handler("Brake", &CarUserControl::Brake);
}

} // namespace kestrel::platform
