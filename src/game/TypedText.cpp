/*
 * Types message into the label one character at a time. TypeMessage checks and clears the label,
 * then starts the TypeText routine, which appends a character and waits.
 */
#include "game/TypedText.h"

#include "game/detail/Utf8Text.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace kestrel::game {

void TypedText::TypeMessage() {
    if (text.IsNone()) {
        GetEngine().GetLog().Error("Please assign a Text or TextMeshPro component to this script!");
        return;
    }
    text->SetText({});
    currentText = message;
    StartRoutine(TypeText());
}

platform::Routine TypedText::TypeText() {
    // A copy: the characters point into it while the routine waits.
    const std::string typing = currentText;
    for (const detail::Utf8Char& character : detail::SplitUtf8(typing)) {
        // Looked up again for each character, because the label can be destroyed during a wait.
        if (platform::Text* label = text.Get()) {
            label->text.append(character.Bytes);
        }
        // With the default timings "Hi!" takes 0.05 + 0.05 + 0.2 = 0.3 s.
        const bool pause = pauseOnPunctuation && detail::IsPunctuation(character.CodePoint);
        co_await platform::WaitGameSeconds{pause ? pauseDuration : typingSpeed};
    }
}

} // namespace kestrel::game
