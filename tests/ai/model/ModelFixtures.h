#pragma once
// Small stand-ins shared by the AI model tests: engine objects of a given kind and a brain namer.

#include "ai/model/Value.h"
#include "ai/model/ValueNamer.h"
#include "platform/core/Object.h"

#include <fmt/format.h>
#include <string>

namespace kestrel::ai::test {

struct SceneThing : platform::Object {
    SceneThing() : Object(platform::ObjectKind::SceneObject) {}
};

struct Clip : platform::Object {
    Clip() : Object(platform::ObjectKind::AudioClip) {}
};

// Names identifiers "#<id>" and types values by their own Type.
struct FakeNamer : ValueNamer {
    [[nodiscard]] std::string GetText(std::int32_t id) const override { return fmt::format("#{}", id); }
    [[nodiscard]] ValueType GetValueType(const Value& value) const override { return value.Type; }
};

} // namespace kestrel::ai::test
