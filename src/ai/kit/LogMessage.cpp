#include "ai/kit/LogMessage.h"

#include "ai/kit/KitActor.h"
#include "ai/runtime/State.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <array>

namespace kestrel::ai {
namespace {

std::string NameOf(const ObjectRef& object) {
    const auto* sceneObject = dynamic_cast<const platform::SceneObject*>(object.Get());
    return sceneObject != nullptr ? sceneObject->GetName() : std::string("none");
}

void ReplaceAll(std::string& text, std::string_view what, const std::string& with) {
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
    std::string line(Text.TextView());
    ReplaceAll(line, "{Self}", NameOf(state.Object()));
    ReplaceAll(line, "{Target}", NameOf(state.Target));
    actor->GetEngine().GetLog().Info(line);
}

AIResult LogMessage::Update(State& /*state*/, std::int32_t /*layer*/, ActionState& /*values*/) const {
    return AIResult(AIResultType::Success);
}

} // namespace kestrel::ai
