#pragma once
// The fire extensions: blocking or striking with a melee weapon, firing a gun continuously or in
// bursts, every frame beside the node's action; each arms the weapon first when it is not armed.

#include "ai/model/BaseExtension.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"

namespace kestrel::ai {

class BlockExtension final : public BaseExtension {
public:
    BlockExtension() : BaseExtension(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    void Update(State& state, std::int32_t layer, ExtensionState& values) const override;
};

class HitExtension final : public BaseExtension {
public:
    HitExtension() : BaseExtension(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    void Update(State& state, std::int32_t layer, ExtensionState& values) const override;
};

class FireExtension final : public BaseExtension {
public:
    Value Target{glm::vec3(0.0f), ValueType::Vector3};

    FireExtension() : BaseExtension(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    void Update(State& state, std::int32_t layer, ExtensionState& values) const override;
};

// Aims at Target and alternates pauses of Wait seconds with bursts of Duration seconds for as long
// as its node runs. Scratch: Count (phases; even pause, odd burst) and Time (seconds in the phase).
class BurstFireExtension final : public BaseExtension {
public:
    Value Target{glm::vec3(0.0f), ValueType::Vector3};
    Value Wait{0.25f};
    Value Duration{1.0f};

    BurstFireExtension() : BaseExtension(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    void Update(State& state, std::int32_t layer, ExtensionState& values) const override;
};

} // namespace kestrel::ai
