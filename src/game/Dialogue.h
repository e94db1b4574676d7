#pragma once
// A dialogue box: types its lines one after another, textSpeed seconds per character, and moves
// to the next line 1 s after a line is complete; after the last line it hides itself. Next (the
// button, or the space key) completes the line being typed, or moves on from a complete one.

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrel::game {

class Dialogue final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "Dialogue";
    static constexpr float kLinePause = 1.0f; // game seconds after a typed line

    platform::Ref<platform::Text> textComponent;
    std::vector<std::string> lines;
    float textSpeed = 0.05f;
    int index = 0; // run-time

    // Buttons.
    void Next();
    void StartDialogue();

protected:
    void Start() override;
    void Update() override;

private:
    [[nodiscard]] const std::string* CurrentLine() const noexcept;
    void SetLabel(const std::string& value);
    void Advance();
    platform::Routine TypeLine();
};

} // namespace kestrel::game
