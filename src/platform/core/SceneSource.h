#pragma once
// Where scenes come from: the build list and a way to fill a new scene with its objects.

#include "platform/core/Status.h"

#include <string>
#include <vector>

namespace kestrel::platform {

class Scene;

class SceneSource {
public:
    virtual ~SceneSource() = default;

    // Scene names in build order; the first one is where the game starts.
    [[nodiscard]] virtual const std::vector<std::string>& BuildList() const = 0;
    // Creates the scene's objects and components and sets their fields; the engine wakes them
    // afterwards. On an error, its message says what was wrong and the engine throws the scene away.
    virtual Status Load(Scene& scene) = 0;
};

} // namespace kestrel::platform
