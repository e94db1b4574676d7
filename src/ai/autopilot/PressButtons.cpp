#include "ai/autopilot/PressButtons.h"

#include "ai/autopilot/MissionView.h"
#include "ai/runtime/State.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

#include <array>

namespace kestrel::ai {

const ClassDescriptor& PressButtons::StaticClass() {
    static constexpr std::array<FieldDescriptor, 3> kFields{ValueField("Player", &PressButtons::Player),
                                                            ValueField("Buttons", &PressButtons::Buttons),
                                                            ValueField("Interval", &PressButtons::Interval)};
    static constexpr ClassDescriptor kClass{.Name = "PressButtons",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<PressButtons>,
                                            .Fields = kFields,
                                            .Folder = FolderAttribute{"Autopilot"}};
    return kClass;
}

AIResult PressButtons::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    AIResult result(AIResultType::Hold);
    result.Time = autopilot::FloatOf(state, Interval);
    platform::SceneObject* self = autopilot::Self(state);
    std::string scratch;
    if (self == nullptr ||
        autopilot::SeatOf(*self, autopilot::TextOf(state, Player, scratch)) == autopilot::Seat::None) {
        return result;
    }
    std::string_view names = autopilot::TextOf(state, Buttons, scratch);
    while (!names.empty()) {
        const std::size_t comma = names.find(',');
        std::string_view name = names.substr(0, comma);
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
        while (!name.empty() && name.front() == ' ') {
            name.remove_prefix(1);
        }
        while (!name.empty() && name.back() == ' ') {
            name.remove_suffix(1);
        }
        if (platform::Button* button = autopilot::PressableButton(self->GetEngine(), name)) {
            // One press a look: the press may change which of the others are shown.
            static_cast<void>(button->Click());
            break;
        }
    }
    return result;
}

} // namespace kestrel::ai
