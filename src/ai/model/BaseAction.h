#pragma once
// BaseAction: the contract of every action, the behaviour one action node runs. One action object
// serves every character running the brain, so the run operations are const and keep everything
// that changes in the per-character ActionState the run time passes in. Owned by its action node.
//
// The four allow flags describe which extension classes authors may attach; they are computed once
// in the constructor from the class descriptor the concrete class passes (a base constructor cannot
// see the derived type). No step of the run time consults them.

#include "ai/model/AIEvent.h"
#include "ai/model/AIResult.h"
#include "ai/model/ActionState.h"
#include "ai/model/Attachment.h"

#include <cstdint>

namespace kestrel::ai {

class Brain;
class State;
struct ClassDescriptor;
struct Trigger;

class BaseAction : public Attachment {
public:
    [[nodiscard]] bool AllowMoveExtension() const noexcept { return _allowMoveExtension; }
    [[nodiscard]] bool AllowAimExtension() const noexcept { return _allowAimExtension; }
    [[nodiscard]] bool AllowFireExtension() const noexcept { return _allowFireExtension; }
    [[nodiscard]] bool AllowCrouchExtension() const noexcept { return _allowCrouchExtension; }

    // Once when the node becomes current, after the run time has zeroed values.
    virtual void Enter(State& state, std::int32_t layer, ActionState& values) const;
    // When the node stops being current.
    virtual void Exit(State& state, std::int32_t layer, ActionState& values) const;
    // Once per frame while the node is current, not holding and not finished.
    [[nodiscard]] virtual AIResult Update(State& state, std::int32_t layer, ActionState& values) const = 0;
    // The custom trigger the action raises; none by default.
    [[nodiscard]] virtual const Trigger* GetTrigger(const Brain& brain) const;
    // The event kind the action sends; Trigger (0) by default.
    [[nodiscard]] virtual AIEvent GetEvent(const Brain& brain) const;

protected:
    explicit BaseAction(const ClassDescriptor& descriptor) noexcept;

private:
    bool _allowMoveExtension;
    bool _allowAimExtension;
    bool _allowFireExtension;
    bool _allowCrouchExtension;
};

} // namespace kestrel::ai
