#pragma once
// CrouchExtension: keeps the character crouched while its node runs.

#include "ai/model/BaseExtension.h"
#include "ai/model/ClassDescriptor.h"

namespace kestrel::ai {

class CrouchExtension final : public BaseExtension {
public:
    CrouchExtension() : BaseExtension(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    void Update(State& state, std::int32_t layer, ExtensionState& values) const override;
};

} // namespace kestrel::ai
