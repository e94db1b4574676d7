#pragma once
// What the autopilot reads of the mission it plays, found in the running scenes the way a player
// reads the screen: its own character (the host's scene object), the mission root that is shown
// (named by a prefix and the mission's index, "Levels0" to "Levels9"), the living enemies below it,
// the finish point that is open, and the game's buttons. Every lookup is by the names and types
// the scene data gives, so the actions stay free of the game's code.

#include "ai/model/Value.h"

#include <glm/vec3.hpp>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kestrel::platform {
class Button;
class Component;
class Engine;
class SceneObject;
} // namespace kestrel::platform

namespace kestrel::ai {

class State;

namespace autopilot {

// The object the brain runs on, or nullptr when the host's object is gone.
[[nodiscard]] platform::SceneObject* Self(const State& state);

// The autopilot runs on the player and on the car it may drive. The player's character (an object
// with a ThirdPersonController) is in charge while it is shown; the car (an object with a
// CarUserControl) while it is shown and the player, named player, is not (in the car, the player's
// object is hidden). Anything else is never in charge.
enum class Seat { None, OnFoot, AtWheel };
[[nodiscard]] Seat SeatOf(const platform::SceneObject& self, std::string_view player);

// The shown object named prefix + index (index from 0), or nullptr when no mission is shown.
[[nodiscard]] platform::SceneObject* ActiveMission(platform::Engine& engine, std::string_view prefix);

// The nearest living character with health below the mission root (not self), within range; or
// nullptr.
[[nodiscard]] platform::SceneObject* NearestEnemy(const platform::SceneObject& mission,
                                                  const platform::SceneObject& self, float range);

// The shown object below the mission root that carries a component of that type name (the
// finish point's script), or nullptr.
[[nodiscard]] platform::SceneObject* ShownWith(const platform::SceneObject& mission, std::string_view typeName);

// The shown, enabled and interactable button on an object of that name, or nullptr.
[[nodiscard]] platform::Button* PressableButton(platform::Engine& engine, std::string_view name);

// Runs a registered handler of the component (the same operations the scenario runner and the
// buttons call); false when the type, the handler or the component is missing, or it refused.
bool CallHandler(platform::Engine& engine, platform::Component& component, std::string_view operation,
                 std::initializer_list<float> args);

// A text field's value, dereferenced when it names a variable.
[[nodiscard]] std::string_view TextOf(State& state, const Value& value, std::string& scratch);
[[nodiscard]] float FloatOf(State& state, const Value& value);

[[nodiscard]] glm::vec3 PositionOf(const platform::SceneObject& object);

} // namespace autopilot
} // namespace kestrel::ai
