/*
 * Looks through a list of button names at a set interval and clicks the first one that can be
 * pressed and has not been pressed yet. The presses are remembered as bits in the ActionState, as
 * the action itself is const, so the same state must come back on each Update.
 */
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

AIResult PressButtons::Update(State& state, std::int32_t /*layer*/, ActionState& values) const {
    AIResult result(AIResultType::Hold);
    // Every path returns this Hold result, so the interval applies also while this host is not in
    // charge.
    result.Time = autopilot::FloatOf(state, Interval);
    platform::SceneObject* self = autopilot::Self(state);
    std::string scratch;
    if (self == nullptr ||
        autopilot::SeatOf(*self, autopilot::TextOf(state, Player, scratch)) == autopilot::Seat::None) {
        return result;
    }
    // scratch may be reused here because SeatOf has already finished with the Player text.
    std::string_view names = autopilot::TextOf(state, Buttons, scratch);
    // values.Count has a bit per button already pressed (the first 31 of the list).
    for (int index = 0; !names.empty(); ++index) {
        const std::size_t comma = names.find(',');
        std::string_view name = names.substr(0, comma);
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
        while (!name.empty() && name.front() == ' ') {
            name.remove_prefix(1);
        }
        while (!name.empty() && name.back() == ' ') {
            name.remove_suffix(1);
        }
        // The bit follows the position in the list, empty entries included: the third name gets 4.
        // From the 32nd name on the bit is 0, so such a button is never marked as pressed.
        const std::int32_t bit = index < 31 ? std::int32_t{1} << index : 0;
        if ((values.Count & bit) != 0) {
            continue;
        }
        if (platform::Button* button = autopilot::PressableButton(self->GetEngine(), name)) {
            // One press a look: the press may change which of the others are shown.
            static_cast<void>(button->Click());
            values.Count |= bit;
            break;
        }
    }
    return result;
}

} // namespace kestrel::ai
