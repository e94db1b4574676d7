#pragma once
// CoverProvider: the seam through which the motor takes cover without knowing cover objects.
// The AI-facing side (or a game script) implements it and hands it to CharacterMotor::SetCoverProvider;
// the motor asks it once per InputTakeCover and tells it when the character leaves cover. Without a
// provider, InputTakeCover does nothing. The provider is borrowed: it must outlive its use by the
// motor or be cleared with SetCoverProvider(nullptr).

#include "platform/kit/CoverPlacement.h"

namespace kestrel::platform {

class CharacterMotor;

class CoverProvider {
public:
    virtual ~CoverProvider() = default;

    // Finds the cover the character should take now; false when there is none.
    virtual bool FindCover(const CharacterMotor& motor, CoverPlacement& out) = 0;
    // The character left the cover it took (by InputLeaveCover, moving off, rolling or dying).
    virtual void OnCoverLeft(const CharacterMotor& /*motor*/) {}

protected:
    CoverProvider() = default;
    CoverProvider(const CoverProvider&) = default;
    CoverProvider& operator=(const CoverProvider&) = default;
};

} // namespace kestrel::platform
