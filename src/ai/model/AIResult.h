#pragma once
// AIResult: what an action's Update returns; the layer run time turns it into holding, finishing
// or trying the node's outcome triggers. A small value record, returned by value; Values allocates
// only when an outcome carries values.

#include "ai/model/Value.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace kestrel::ai {

enum class AIResultType : std::int32_t {
    Nothing = 0,   // stay current, update again next frame
    Hold = 1,      // do not update again until Time seconds have passed (0: next frame)
    Success = 2,   // try the success trigger with Values; hold for Time when it does not move and CanHold
    Failure = 3,   // try the failure trigger with Values
    TimeOut = 4,   // try the time-out trigger
    Finish = 5,    // never update again while current; keep trying the success trigger
    Triggered = 6, // the action has moved the layer itself
};

struct AIResult {
    AIResultType Type = AIResultType::Nothing;
    // Seconds to hold, for Hold and for a holding Success.
    float Time = 0.0f;
    // Handed to the outcome's trigger, in the order of the class's outcome parameters.
    std::vector<Value> Values;
    // A Success whose trigger does not fire turns into a hold.
    bool CanHold = false;

    AIResult() = default;
    explicit AIResult(AIResultType type) : Type(type) {}
    AIResult(AIResultType type, float time) : Type(type), Time(time), CanHold(true) {}
    AIResult(AIResultType type, std::vector<Value> values) : Type(type), Values(std::move(values)) {}
    // The time argument is not stored: Time stays 0 (kept as the contract authors rely on).
    AIResult(AIResultType type, std::vector<Value> values, float /*time*/)
        : Type(type), Values(std::move(values)), CanHold(true) {}

    [[nodiscard]] static AIResult Hold(float time) { return {AIResultType::Hold, time}; }
    [[nodiscard]] static AIResult Success(std::vector<Value> values = {}) {
        return {AIResultType::Success, std::move(values)};
    }
    [[nodiscard]] static AIResult Failure(std::vector<Value> values = {}) {
        return {AIResultType::Failure, std::move(values)};
    }
    [[nodiscard]] static AIResult Finish(std::vector<Value> values = {}) {
        return {AIResultType::Finish, std::move(values)};
    }
    [[nodiscard]] static AIResult SuccessOrHold(std::vector<Value> values = {}) {
        return {AIResultType::Success, std::move(values), 0.0f};
    }
    [[nodiscard]] static AIResult FailureOrHold(std::vector<Value> values = {}) {
        return {AIResultType::Failure, std::move(values), 0.0f};
    }
};

} // namespace kestrel::ai
