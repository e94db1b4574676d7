#pragma once
// AlertBroadcast: makes an alert heard by the characters within its range.

#include "platform/kit/GeneratedAlert.h"

namespace kestrel::platform {

class Engine;

struct AlertBroadcast {
    // Tells every character (an object with a CharacterMotor) whose collider on the character layer
    // lies within the alert's hearing range (KitSystem alert settings) of its position: OnAlert to
    // every listener of its object, once per character, nearest first. Found through the physics
    // sphere overlap; answers how many characters heard it. Without physics nobody hears it.
    static int Send(Engine& engine, const GeneratedAlert& alert);
};

} // namespace kestrel::platform
