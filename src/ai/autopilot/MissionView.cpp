/*
 * Answers the autopilot actions' questions about the running scene: who is in control, which
 * mission is shown, and what enemy, finish or button is there. Nothing is cached here; each call
 * searches again, so a caller sees objects appear, hide or die from one update to the next.
 * Results are plain pointers that may be null, and callers chain them: ActiveMission yields the
 * root that NearestEnemy and ShownWith then search.
 */
#include "ai/autopilot/MissionView.h"

#include "ai/runtime/State.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/ui/Button.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

namespace kestrel::ai::autopilot {

platform::SceneObject* Self(const State& state) {
    return dynamic_cast<platform::SceneObject*>(state.Object().Get());
}

Seat SeatOf(const platform::SceneObject& self, std::string_view player) {
    if (!self.IsShownInHierarchy()) {
        return Seat::None;
    }
    if (self.FindComponent<platform::ThirdPersonController>() != nullptr) {
        return Seat::OnFoot;
    }
    // Find is relied on to skip hidden objects, as in ActiveMission, so the car takes over just
    // while the player's object is hidden or gone.
    if (self.FindComponentByName("CarUserControl") != nullptr && self.GetEngine().Find(player) == nullptr) {
        return Seat::AtWheel;
    }
    return Seat::None;
}

platform::SceneObject* ActiveMission(platform::Engine& engine, std::string_view prefix) {
    // Missions are numbered from 0 without gaps; the first name no object has ends the list.
    std::string name;
    for (int index = 0;; ++index) {
        name = fmt::format("{}{}", prefix, index);
        if (platform::SceneObject* shown = engine.Find(name)) {
            return shown;
        }
        // A mission that exists but is hidden does not end the search: with Levels0 and Levels1
        // hidden and Levels2 shown, the loop returns at index 2.
        if (engine.GetActiveScene().FindIncludingInactive(name) == nullptr) {
            return nullptr;
        }
    }
}

platform::SceneObject* NearestEnemy(const platform::SceneObject& mission, const platform::SceneObject& self,
                                    float range) {
    std::vector<platform::CharacterHealth*> characters;
    mission.FindComponentsBelow(characters);
    const glm::vec3 from = PositionOf(self);
    platform::SceneObject* nearest = nullptr;
    // Starting at range makes it the cut-off: with range 40, characters at 50, 30 and 30 leave the
    // second one at 30, since a tie replaces the earlier find.
    float best = range;
    for (platform::CharacterHealth* health : characters) {
        platform::SceneObject& object = health->GetSceneObject();
        if (&object == &self || health->IsDead() || object.IsBeingDestroyed()) {
            continue;
        }
        if (const float distance = glm::distance(from, PositionOf(object)); distance <= best) {
            best = distance;
            nearest = &object;
        }
    }
    return nearest;
}

platform::SceneObject* ShownWith(const platform::SceneObject& mission, std::string_view typeName) {
    if (!mission.IsShownInHierarchy()) {
        return nullptr;
    }
    if (mission.FindComponentByName(typeName) != nullptr) {
        return const_cast<platform::SceneObject*>(&mission);
    }
    // Depth first, so the first match in child order wins; a hidden child ends its whole branch at
    // the check above.
    for (platform::Transform* child : mission.GetTransform().Children()) {
        if (platform::SceneObject* found = ShownWith(child->GetSceneObject(), typeName)) {
            return found;
        }
    }
    return nullptr;
}

platform::Button* PressableButton(platform::Engine& engine, std::string_view name) {
    platform::SceneObject* object = engine.Find(name);
    auto* button = object != nullptr ? object->FindComponent<platform::Button>() : nullptr;
    return button != nullptr && button->IsEnabled() && button->interactable ? button : nullptr;
}

bool CallHandler(platform::Engine& engine, platform::Component& component, std::string_view operation,
                 std::initializer_list<float> args) {
    const platform::ComponentType* type = engine.GetRegistry().Find(component.TypeName());
    const platform::ComponentHandler* handler = type != nullptr ? type->FindHandler(operation) : nullptr;
    if (handler == nullptr || !component.IsShownAndEnabled()) {
        return false;
    }
    // Handlers take their arguments as text, so 0.35 is passed as the word "0.35".
    std::vector<std::string> words;
    words.reserve(args.size());
    for (const float arg : args) {
        words.push_back(fmt::format("{}", arg));
    }
    return static_cast<bool>(handler->Call(component, words));
}

// For a variable the view points into scratch, so it must be used before scratch is written again
// or goes out of scope.
std::string_view TextOf(State& state, const Value& value, std::string& scratch) {
    if (value.IsConstant()) {
        return value.TextView();
    }
    scratch = std::string(state.Dereference(value).TextView());
    return scratch;
}

float FloatOf(State& state, const Value& value) {
    return value.IsConstant() ? value.Float() : state.Dereference(value).Float();
}

glm::vec3 PositionOf(const platform::SceneObject& object) {
    return object.GetTransform().GetPosition();
}

} // namespace kestrel::ai::autopilot
