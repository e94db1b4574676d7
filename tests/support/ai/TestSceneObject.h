#pragma once
// TestSceneObject: a stand-in scene object for AI tests that run without the engine's scenes. It is
// an engine object of the scene-object kind (so AI values holding it are SceneObject values) with a
// scripted position that TestUtil reports. Owned by the test.

#include "platform/core/Object.h"

#include <glm/vec3.hpp>

namespace kestrel::testing {

class TestSceneObject final : public platform::Object {
public:
    explicit TestSceneObject(glm::vec3 position = glm::vec3(0.0f))
        : platform::Object(platform::ObjectKind::SceneObject), Position(position) {}

    glm::vec3 Position;
};

} // namespace kestrel::testing
