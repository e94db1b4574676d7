#pragma once
// CarUserControl: the player's hands on a Car of the same object. The driving canvas's buttons and
// the scenario runner call Drive and Brake; keys do the same: "w" full ahead, "s" full reverse,
// "a" and "d" full left and right, "space" brakes, "x" lets go of everything. What is set holds
// until changed. The AI-driven cars chase the first shown car that has one.

#include "platform/core/Component.h"

#include <string_view>

namespace kestrel::platform {

class Car;
class ComponentRegistry;

class CarUserControl final : public Component {
public:
    static constexpr std::string_view kTypeName = "CarUserControl";

    // Handlers: throttle and steering, each -1 to 1 (releases the brakes).
    void Drive(float throttle, float steering);
    // Handler: brakes until the next Drive.
    void Brake();

    static void Register(ComponentRegistry& registry);

protected:
    void Update() override;

private:
    [[nodiscard]] Car* OwnCar() const noexcept;
};

} // namespace kestrel::platform
