// Dialogue boxes and typewriters: one character at a time on game time, the pauses after
// punctuation, Next, and the mission objective taken from the controller.

#include "MissionFixture.h"
#include "game/Dialogue.h"
#include "game/TypeWriter.h"
#include "game/detail/Utf8Text.h"
#include "game/subtitle.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrel::game {
namespace {

TEST(Utf8TextTest, MultiByteCharactersAreOneCharacterEach) {
    // Twelve bytes make six characters: Ç takes two, the ellipsis three, the car four, and the
    // letter a, the space and the exclamation mark one each. The car is therefore at index 4.
    const auto characters = detail::SplitUtf8("Ça… 🚓!");
    ASSERT_EQ(characters.size(), 6u);
    EXPECT_EQ(characters[0].CodePoint, U'Ç');
    EXPECT_EQ(characters[2].CodePoint, U'…');
    EXPECT_EQ(characters[4].Bytes, "🚓");
    EXPECT_EQ(detail::SplitUtf8("a\xFF").back().CodePoint, U'\xFFFD') << "a stray byte is one character";
    // 0xE2 announces three bytes but only two are there, so each of the two becomes a character of
    // its own.
    EXPECT_EQ(detail::SplitUtf8("\xE2\x80").size(), 2u) << "a cut sequence never reads past the end";
}

TEST(Utf8TextTest, PunctuationIsTheUnicodePunctuationCategories) {
    for (char32_t c : {U'.', U'!', U',', U'_', U'-', U'(', U')', U'«', U'»', U'…', U'¿', U'—', U'“', U'、'}) {
        EXPECT_TRUE(detail::IsPunctuation(c)) << static_cast<unsigned>(c);
    }
    // The dollar, plus and caret count as punctuation in ASCII, but Unicode files them under
    // symbols, so they must not cause the longer pause.
    for (char32_t c : {U'a', U' ', U'7', U'$', U'+', U'é', U'^', U'🚓'}) {
        EXPECT_FALSE(detail::IsPunctuation(c)) << static_cast<unsigned>(c);
    }
}

class TypedTextTest : public testing::MissionFixture {
protected:
    TypedTextTest() : MissionFixture(kestrel::testing::QuietSettings(100.0)) {}

    platform::Text& Label() { return Object("Label").AddComponent<platform::Text>(); }

    // The waits between one character and the next, in frames of 10 ms.
    std::vector<int> Gaps(const platform::Text& label, int frames) {
        std::vector<int> gaps;
        std::size_t last = label.text.size();
        int grewAt = -1;
        for (int frame = 0; frame < frames; ++frame) {
            engine.Step();
            // Compares byte lengths, so a character of several bytes still counts as one change as
            // long as it is added whole.
            if (label.text.size() != last) {
                // The first change only sets the mark, so text of n characters gives n - 1 gaps.
                if (grewAt >= 0) {
                    gaps.push_back(frame - grewAt);
                }
                grewAt = frame;
                last = label.text.size();
            }
        }
        return gaps;
    }
};

// Eight characters give seven gaps. The third, from the full stop to the space, is the long one at
// 20 frames. The pause after the exclamation mark does not show, because no character follows it.
TEST_F(TypedTextTest, SubtitlePausesLongerAfterPunctuation) {
    platform::Text& label = Label();
    platform::SceneObject& host = Object("Subtitle", false);
    auto& typed = host.AddComponent<subtitle>();
    typed.text = &label;
    typed.message = "Go. Run!";
    host.SetShown(true);
    // 0.2 s after the full stop and the exclamation mark, 0.05 s after the others (the space too).
    EXPECT_EQ(Gaps(label, 200), (std::vector<int>{5, 5, 20, 5, 5, 5, 5}));
    EXPECT_EQ(label.text, "Go. Run!");
}

TEST_F(TypedTextTest, TypeWriterTypesTheMissionObjectiveWithoutALabelItLogs) {
    Controller(2);
    platform::Text& label = Label();
    platform::SceneObject& host = Object("TypeWriter", false);
    auto& typed = host.AddComponent<TypeWriter>();
    typed.text = &label;
    // Expected to be replaced: with a controller for mission 2 present, the label must end up with
    // that mission's objective.
    typed.message = "designer text";
    host.SetShown(true);
    engine.RunFrames(200);
    EXPECT_EQ(label.text, "Objective 2");

    platform::SceneObject& bare = Object("Bare", false);
    bare.AddComponent<TypeWriter>();
    bare.SetShown(true);
    engine.Step();
    EXPECT_TRUE(engine.GetLog().Contains("Please assign a Text or TextMeshPro component to this script!"));
}

class DialogueTest : public TypedTextTest {
protected:
    // Fills in the fields while the host is hidden, so the box finds them when it wakes. A
    // textSpeed of 0.1 s means 10 frames per character here.
    Dialogue& Box(std::vector<std::string> lines) {
        platform::SceneObject& host = Object("Dialogue", false);
        auto& box = host.AddComponent<Dialogue>();
        box.textComponent = &Label();
        box.lines = std::move(lines);
        box.textSpeed = 0.1f;
        host.SetShown(true);
        return box;
    }
    const std::string& Shows(const Dialogue& box) { return box.textComponent->text; }
};

TEST_F(DialogueTest, NextCompletesTheLineThenMovesOnAndTheLastLineHidesTheBox) {
    Dialogue& box = Box({"Hello there", "Bye"});
    // The first character appears without a wait and the others follow 10 frames apart, so 25
    // frames show three letters.
    engine.RunFrames(25);
    EXPECT_EQ(Shows(box), "Hel");
    box.Next();
    EXPECT_EQ(Shows(box), "Hello there");
    engine.RunFrames(300);
    EXPECT_EQ(Shows(box), "Hello there") << "a completed line waits for Next";
    engine.GetInput().QueueKeyDown("space");
    engine.Step();
    EXPECT_EQ(box.index, 1);
    EXPECT_EQ(Shows(box), "B");
    // Each letter is followed by its 10-frame wait, the last one too, so "Bye" takes 30 frames and
    // the closing pause 100. The Step above was frame 1, so this ends at 129 and the two frames
    // below cross 130.
    engine.RunFrames(29 + 99);
    EXPECT_EQ(Shows(box), "Bye");
    EXPECT_TRUE(box.GetSceneObject().IsShownSelf());
    engine.RunFrames(2);
    EXPECT_FALSE(box.GetSceneObject().IsShownSelf()) << "1 s after the last line";
}

TEST_F(DialogueTest, TypedLineMovesOnAfterOneSecondAndAnEmptyLineWaitsOneSecond) {
    Dialogue& box = Box({"Hi", "", "End"});
    // "Hi" takes 20 frames and its pause 100, so the box moves on around frame 120. This stops at
    // 119, and the next two frames pass the mark.
    engine.RunFrames(20 + 99);
    EXPECT_EQ(box.index, 0);
    engine.RunFrames(2);
    EXPECT_EQ(box.index, 1);
    EXPECT_EQ(Shows(box), "");
    // The empty line has no letters to type, so only its 100-frame pause counts: still waiting
    // after 98 more frames, gone after another 3.
    engine.RunFrames(98);
    EXPECT_EQ(box.index, 1);
    engine.RunFrames(3);
    EXPECT_EQ(box.index, 2);
}

TEST_F(DialogueTest, NextDuringThePauseAfterALineMovesOnOnlyOnce) {
    Dialogue& box = Box({"Hi", "Second line", "Third"});
    engine.RunFrames(40); // typed, in the pause
    box.Next();
    EXPECT_EQ(box.index, 1);
    // The old pause would have ended at frame 120, and this runs to 130. The second line needs 110
    // frames of typing alone, so an index of 2 could only come from the old pause still running.
    engine.RunFrames(90); // the first line's pause would have ended here
    EXPECT_EQ(box.index, 1);
}

TEST_F(DialogueTest, NoLinesIsQuiet) {
    Dialogue& box = Box({});
    engine.RunFrames(5);
    // With an empty list there is no line at index 0, so Next and StartDialogue must both return
    // without reading one.
    box.Next();
    box.StartDialogue();
    EXPECT_EQ(Shows(box), "");
}

} // namespace
} // namespace kestrel::game
