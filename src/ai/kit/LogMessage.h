#pragma once
// LogMessage: an action that writes one line to the engine's log when its node is entered, then
// succeeds. "{Self}" and "{Target}" in Text read as the names of the character's object and of its
// target ("none" without one). The reference brains use it to show what a character noticed; it
// needs the kit (the log is the engine's), so it lives here rather than in the action catalogue.
// A character without a kit actor logs nothing. Text is a text value so that brain files store it.

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"

#include <string>

namespace kestrel::ai {

class LogMessage final : public BaseAction {
public:
    ai::Value Text{std::string()};

    LogMessage() : BaseAction(StaticClass()) {}
    explicit LogMessage(std::string text) : BaseAction(StaticClass()), Text(std::move(text)) {}

    static const ClassDescriptor& StaticClass();

    void Enter(State& state, std::int32_t layer, ActionState& values) const override;
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
