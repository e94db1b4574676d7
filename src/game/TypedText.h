#pragma once
// What the mission typewriter and the subtitles share: a text typed into a label one character
// at a time, with a longer pause after punctuation. Waits are game time; the routine ends after
// the last character's wait and nothing advances by itself.

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

#include <string>
#include <string_view>

namespace kestrel::game {

class TypedText : public platform::Component {
public:
    platform::Ref<platform::Text> text;
    std::string message;
    float typingSpeed = 0.05f;
    bool pauseOnPunctuation = true;
    float pauseDuration = 0.2f;
    std::string currentText;

protected:
    // Clears the label and types message; without a label, logs why and types nothing.
    void TypeMessage();

private:
    platform::Routine TypeText();
};

} // namespace kestrel::game
