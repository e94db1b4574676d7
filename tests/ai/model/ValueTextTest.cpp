/*
 * Checks the display text of values: constants are formatted from their type and payload, while
 * references are passed to the namer, here the fake one that answers with the identifier. One
 * table covers the types, and a separate test switches the process locale to prove that number
 * formatting does not follow it.
 */
#include "ModelFixtures.h"
#include "ai/model/Value.h"
#include "support/CaseNames.h"

#include <clocale>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace kestrel::ai {
namespace {

using kestrel::testing::PrintTo;

struct TextCase {
    const char* name;
    Value value;
    std::string expected;
};

// Puts any raw number under a type, including fractions and numbers no enumerator has, which the
// typed constructors would not express.
Value Enum(ValueType type, float x) {
    return {glm::vec3(x, 0.0f, 0.0f), type};
}

// Enum numbers are truncated before lookup, so 2.9 reads as 2 and gives "Right". A number with no
// enumerator prints as itself, such as 7 or -3.
std::vector<TextCase> TextCases() {
    // A scene object value prints the same fixed word even when it holds no object.
    test::SceneThing* const noObject = nullptr;
    return {
        {"FloatFraction", Value(2.5f), "2.5"},
        {"FloatWhole", Value(1.0f), "1"},
        {"FloatShortestRoundTrip", Value(0.1f), "0.1"},
        {"Vector2", Value(glm::vec2(3.0f, -0.5f)), "[3, -0.5]"},
        {"Vector3", Value(glm::vec3(1.5f, -2.0f, 0.25f), ValueType::Vector3), "[1.5, -2, 0.25]"},
        {"True", Value(true), "True"},
        {"HalfIsFalse", Enum(ValueType::Boolean, 0.5f), "False"},
        {"SceneObject", Value(ObjectRef(noObject)), "Object"},
        {"Text", Value("hi there"), "hi there"},
        {"AbsentText", Value(TextRef()), ""},
        {"Direction", Value(Direction::ForwardLeft), "ForwardLeft"},
        {"DirectionTruncated", Enum(ValueType::RelativeDirection, 2.9f), "Right"},
        {"Speed", Value(CharacterSpeed::Sprint), "Sprint"},
        {"Facing", Value(CharacterFacing::None), "None"},
        {"Team", Enum(ValueType::Team, 2.0f), "Enemy"},
        {"TeamNotAMember", Enum(ValueType::Team, 7.0f), "7"},
        {"FacingNegative", Enum(ValueType::Facing, -3.0f), "-3"},
        {"WeaponIsUnknown", Value(WeaponType::Rifle), "Unknown"},
        {"Array", Value(ArrayRef(), 0, ValueType::Float), "Unknown"},
        {"Unknown", Value(), "Unknown"},
        {"AudioClip", Enum(ValueType::AudioClip, 0.0f), "AudioClip"},
        {"VariableNamedByBrain", Value::Variable(ValueType::Float, 12), "#12"},
        {"BuiltinNamedByBrain", Value::Builtin(BuiltinValue::Self), "#-1"},
    };
}

class ValueTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ValueTextTest, DisplayText) {
    const TextCase& c = GetParam();
    EXPECT_EQ(c.value.GetText(test::FakeNamer{}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ValueTextTest, ::testing::ValuesIn(TextCases()), ::testing::PrintToStringParamName());

TEST(ValueTextLocaleTest, FloatTextIgnoresTheProcessLocale) {
    // Copied into a string at once, because a later setlocale call may overwrite the buffer behind
    // the returned pointer.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* found = nullptr;
    // Locale names are spelled differently between systems, so the first one that can be set is
    // used.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            found = name;
            break;
        }
    }
    // A failed setlocale changes nothing, so there is no locale to restore before skipping.
    if (found == nullptr) {
        GTEST_SKIP() << "no comma-decimal locale installed";
    }
    const std::string text = Value(glm::vec3(1.5f, -2.0f, 0.25f), ValueType::Vector3).GetText(test::FakeNamer{});
    const std::string single = Value(2.5f).GetText(test::FakeNamer{});
    // Restored before the checks, so that they and any later test in this process run under the
    // earlier locale.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(text, "[1.5, -2, 0.25]") << "under " << found;
    EXPECT_EQ(single, "2.5") << "under " << found;
}

} // namespace
} // namespace kestrel::ai
