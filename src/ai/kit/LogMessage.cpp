#include "ai/kit/LogMessage.h"

#include "ai/kit/KitActor.h"
#include "ai/runtime/State.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <array>
#include <string>
#include <string_view>

namespace kestrel::ai {
namespace {

std::string_view NameOf(const ObjectRef& object) {
    const auto* sceneObject = dynamic_cast<const platform::SceneObject*>(object.Get());
    return sceneObject != nullptr ? std::string_view(sceneObject->GetName()) : std::string_view("none");
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

} // namespace

const ClassDescriptor& LogMessage::StaticClass() {
    static constexpr std::array<FieldDescriptor, 1> kFields{ValueField("Text", &LogMessage::Text)};
    static constexpr ClassDescriptor kClass{.Name = "LogMessage",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<LogMessage>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Done"}};
    return kClass;
}

void LogMessage::Enter(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    auto* actor = dynamic_cast<kit::Actor*>(state.Actor());
    if (actor == nullptr || !actor->HasOwner()) {
        return;
    }
    // Composed in a buffer kept from line to line: a crowd that reports what it notices writes
    // many lines a frame, and the log keeps buffers of its own.
    thread_local std::string line;
    line.assign(Text.TextView());
    ReplaceAll(line, "{Self}", NameOf(state.Object()));
    ReplaceAll(line, "{Target}", NameOf(state.Target));
    actor->GetEngine().GetLog().Info(line);
}

AIResult LogMessage::Update(State& /*state*/, std::int32_t /*layer*/, ActionState& /*values*/) const {
    return AIResult(AIResultType::Success);
}

} // namespace kestrel::ai
