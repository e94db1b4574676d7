/*
 * Types each line as a routine that waits on game time and then calls Advance itself, so a
 * dialogue left alone plays to its end. Key presses and buttons enter through Next and share index
 * and the label with that routine; each path that changes them outside the routine stops it first,
 * so two routines never type into the label together.
 */
#include "game/Dialogue.h"

#include "game/detail/Utf8Text.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"

namespace kestrel::game {

void Dialogue::Start() {
    SetLabel({});
    index = 0;
    StartRoutine(TypeLine());
}

void Dialogue::Update() {
    if (GetEngine().GetInput().KeyWentDown("space")) {
        Next();
    }
}

// The pointer leads into lines and holds only until the list changes.
const std::string* Dialogue::CurrentLine() const noexcept {
    return index >= 0 && index < static_cast<int>(lines.size()) ? &lines[static_cast<std::size_t>(index)] : nullptr;
}

void Dialogue::SetLabel(const std::string& value) {
    if (platform::Text* label = textComponent.Get()) {
        label->SetText(value);
    }
}

void Dialogue::Next() {
    const std::string* line = CurrentLine();
    if (line == nullptr) {
        return; // no lines: nothing to show or to move on from
    }
    const platform::Text* label = textComponent.Get();
    // The label's own text tells whether typing is finished. After completing a line this way no
    // timed advance is left, so the next press moves on.
    if (label != nullptr && label->text == *line) {
        Advance();
        return;
    }
    StopAllRoutines();
    SetLabel(*line);
}

void Dialogue::Advance() {
    // A Next during the pause after a typed line would otherwise leave that pause's own advance
    // pending, and the box would skip the following line.
    StopAllRoutines();
    // With 3 lines, index 2 fails the test and the box hides. The signed cast keeps an empty list
    // at -1 instead of wrapping.
    if (index < static_cast<int>(lines.size()) - 1) {
        ++index;
        SetLabel({});
        StartRoutine(TypeLine());
    } else {
        GetSceneObject().SetShown(false);
    }
}

void Dialogue::StartDialogue() {
    StopAllRoutines();
    index = 0;
    StartRoutine(TypeLine());
}

platform::Routine Dialogue::TypeLine() {
    const std::string* line = CurrentLine();
    if (line == nullptr) {
        co_return;
    }
    // A copy in the routine's frame survives changes to lines between waits.
    const std::string typing = *line;
    // Splitting by character keeps multi-byte letters whole: 20 letters at 0.05 take about 1 s,
    // however many bytes they use.
    for (const detail::Utf8Char& character : detail::SplitUtf8(typing)) {
        if (platform::Text* label = textComponent.Get()) {
            label->text.append(character.Bytes);
        }
        co_await platform::WaitGameSeconds{textSpeed};
    }
    co_await platform::WaitGameSeconds{kLinePause};
    Advance();
}

} // namespace kestrel::game
