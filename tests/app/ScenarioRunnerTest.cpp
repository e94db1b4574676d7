// The scenario runner: what its commands do to a running engine and how a failing line is
// reported ("<file>:<line>: <what>", the run stops there).

#include "app/ScenarioRunner.h"

#include "app/Registration.h"
#include "platform/assets/Texture.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <string>

namespace kestrel::app {
namespace {

using platform::Button;
using platform::SceneObject;

// Handlers for the runner to call, and a key counter.
struct Pinger : platform::Component {
    // Scenario lines such as "call Pinger.Add 5" and the button bindings below find the component
    // by this text, and it also opens several expected failure messages, so a new name has to be
    // changed in all of those places.
    static constexpr std::string_view kTypeName = "Pinger";
    int total = 0;
    int spaces = 0;

    // Both routes to the counter end here: a click on Go passes 10 from its binding and the call
    // line passes 5, which makes the 15 checked later.
    void Add(int amount) { total += amount; }
    // Stops game time from inside a scenario. A later "wait 2" then has to fail, while "wait-real"
    // still completes.
    void Freeze() { GetEngine().GetTime().SetTimeScale(0.0f); }
    void Say() { GetEngine().GetLog().Info("hello there"); }
    // A "frames" line that comes after this fails with "the game has quit".
    void Quit() { GetEngine().GetApplication().Quit(); }

protected:
    // A key line alone changes nothing here; the frame run after it is what lets Update see the
    // press. The count then stays at 1 through all the later frames of the scenario.
    void Update() override {
        if (GetEngine().GetInput().KeyWentDown("space")) {
            ++spaces;
        }
    }
};

// Builds one small scene in which the objects stand for the situations a command can meet: a
// button that works, a hidden one, a locked one, an object given no component, a hidden label, and
// renderers with and without a texture. GoogleTest makes a new fixture for each test, so no test
// sees the engine or the counters of another.
class ScenarioRun : public ::testing::Test {
protected:
    ScenarioRun() : m_engine(testing::QuietSettings()) {
        RegisterAllComponents(m_engine.GetRegistry());
        // The "has no handler" message lists the handlers in this order, so adding or moving one
        // changes the text that the CallUnknownHandler case expects.
        m_engine.GetRegistry()
            .Register<Pinger>()
            .Handler("Add", &Pinger::Add)
            .Handler("Freeze", &Pinger::Freeze)
            .Handler("Say", &Pinger::Say)
            .Handler("Quit", &Pinger::Quit);
        SceneObject& host = m_engine.CreateObject("Host");
        // Must be set before the first AddButton, which dereferences it to bind the click.
        m_pinger = &host.AddComponent<Pinger>();
        AddButton("Go", true, true);
        AddButton("Hidden", false, true);
        AddButton("Locked", true, false);
        // Has no button, text or renderer, and the cases for each of those missing parts rely on
        // that.
        m_engine.CreateObject("Plain");
        SceneObject& label = m_engine.CreateObject("Label");
        label.GetTransform().SetPosition({1, 2, 3});
        label.AddComponent<platform::Text>().text = "Kills: 2/5";
        label.SetShown(false); // expect text reads hidden labels too
        // The material is given the address of m_skin, so the texture has to outlive the engine.
        m_engine.CreateObject("Painted").AddComponent<platform::Renderer>().GetMaterial().SetMainTexture(&m_skin);
        m_engine.CreateObject("Bare").AddComponent<platform::Renderer>();
    }

    // The binding names its target by object, component type and handler name, and holds the
    // argument as the text "10", although Add receives an int.
    void AddButton(const char* name, bool shown, bool interactable) {
        SceneObject& object = m_engine.CreateObject(name);
        Button& button = object.AddComponent<Button>();
        button.interactable = interactable;
        button.onClick.push_back(platform::ButtonBinding{&m_pinger->GetSceneObject(), "Pinger", "Add", {"10"}});
        object.SetShown(shown);
    }

    // Empty when the scenario passed, else the failure.
    std::string Run(const std::string& text) {
        // The second argument becomes the "test.scenario" in front of each failure; the lines to
        // run come from the text itself.
        ScenarioRunner runner(m_engine);
        const platform::Status outcome = runner.Run(text, "test.scenario");
        // Ties the two halves of the result together: an ok status has no message and a failed one
        // has some. That is why callers may compare the text alone.
        EXPECT_EQ(outcome.IsOk(), outcome.Message().empty());
        return outcome.Message();
    }

    // Members are destroyed in reverse order, so declaring the texture before the engine keeps it
    // alive while the engine and its materials are torn down. Swapping the two would leave the
    // material with a dangling pointer during that time.
    platform::Texture m_skin{"skins/skin1", 1, 1};
    platform::Engine m_engine;
    Pinger* m_pinger = nullptr;
};

// Some passing lines mark limits. "expect no-log" accepts "hello" although "hello there" was
// written, because whole lines are compared. Position 1.04 against 1 is inside the default
// tolerance of 0.05, while 1.5 needs the explicit 0.6. A float stored as 0.25 meets 0.250. "wait
// 0" passes even with time frozen, as no game time has to go by, and it adds no frame to the
// total.
TEST_F(ScenarioRun, CommandsDriveTheEngineBetweenFrames) {
    const std::string failure = Run(R"(# comments and blank lines are skipped

frames 3   # trailing comments too
key space
frames 1
click Go
call Pinger.Add 5
call Pinger.Say
expect log "hello there"
expect no-log "hello"
pref set Coins 7
pref set-float Volume 0.25
pref set-string Name "Kestrel \"City\""
expect pref Coins = 7
expect pref Volume = 0.250
expect pref Name = "Kestrel \"City\""
pref delete Coins
expect no-pref Coins
expect scene Unnamed
expect shown Go true
expect shown Hidden false
expect text Label "Kills: 2/5"
expect position Label 1 2 3
expect position Label 1.04 2 3
expect position Label 1.5 2 3 0.6
expect texture Painted skins/skin1
expect timescale 1
wait 1
call Pinger.Freeze
expect timescale 0
wait-real 0.5
wait 0
)");
    EXPECT_EQ(failure, "");
    EXPECT_EQ(m_pinger->spaces, 1);
    EXPECT_EQ(m_pinger->total, 15);
    // 4 frames, then one second of game time at 60 frames per second, then half a second of real time.
    EXPECT_EQ(m_engine.GetTime().FrameCount(), 4u + 60u + 30u);
    // The raw string literal hands the backslashes to the runner as typed and the runner removes
    // them, so the stored name holds plain quotes.
    EXPECT_EQ(m_engine.GetPrefs().GetString("Name"), "Kestrel \"City\"");
}

struct FailingCase {
    // Also becomes the name of the test, so it must be unique and made of letters, digits or
    // underscores.
    const char* Label;
    const char* Scenario;
    const char* Expected; // the start of the failure message

    // Test names in CTest show the label, not the bytes of the case.
    friend void PrintTo(const FailingCase& value, std::ostream* out) { *out << value.Label; }
};

class FailingScenario : public ScenarioRun, public ::testing::WithParamInterface<FailingCase> {};

// Adds one more line that would store RanOn. Its leading newline keeps it from joining the last
// line of the case, and the missing key shows that the run stopped at the failure instead of only
// reporting it.
TEST_P(FailingScenario, StopsWithFileLineAndWhatWasSeen) {
    const std::string failure = Run(std::string(GetParam().Scenario) + "\npref set RanOn 1\n");
    EXPECT_TRUE(failure.starts_with(GetParam().Expected)) << failure;
    EXPECT_FALSE(m_engine.GetPrefs().HasKey("RanOn")) << "a line after the failure ran";
}

const FailingCase kFailingCases[] = {
    {"UnknownCommand", "frames 1\nbogus 3", "test.scenario:2: unknown command \"bogus\""},
    {"BadNumber", "wait soon", "test.scenario:1: usage: wait SECONDS"},
    {"NegativeFrames", "frames -2", "test.scenario:1: usage: frames N"},
    {"UnclosedQuote", "expect log \"open", "test.scenario:1: a quoted text is not closed"},
    {"MissingLogLine", "# first\n\nexpect log \"never\"",
     "test.scenario:3: expected the log line \"never\", but it was not written"},
    {"UnwantedLogLine", "call Pinger.Say\nexpect no-log \"hello there\"",
     "test.scenario:2: expected no log line \"hello there\""},
    {"NearMissIsShown", "call Pinger.Say\nexpect log \"hello\"",
     "test.scenario:2: expected the log line \"hello\", but it was not written (1 lines so far; similar: \"hello "
     "there\")"},
    {"PrefNotStored", "expect pref Missing = 1",
     "test.scenario:1: expected \"Missing\" = \"1\", but the key is not stored"},
    {"PrefDiffers", "pref set Coins 5\nexpect pref Coins = 6",
     "test.scenario:2: expected \"Coins\" = \"6\", but it holds \"5\""},
    {"PrefKindsDiffer", "pref set-string Coins 5.0\nexpect pref Coins = 5",
     "test.scenario:2: expected \"Coins\" = \"5\", but it holds \"5.0\""},
    {"PrefStored", "pref set Coins 1\nexpect no-pref Coins",
     "test.scenario:2: expected no stored \"Coins\", but it holds \"1\""},
    {"PrefBadInt", "pref set Coins 1.5", "test.scenario:1: pref set needs a whole number"},
    {"ClickMissing", "click Nobody", "test.scenario:1: expected an object \"Nobody\" to click, but there is none"},
    {"ClickHidden", "click Hidden", "test.scenario:1: expected \"Hidden\" to be shown to click it, but it is hidden"},
    {"ClickLocked", "click Locked", "test.scenario:1: expected the button \"Locked\" to be interactable"},
    {"ClickNoButton", "click Plain", "test.scenario:1: expected \"Plain\" to have a Button"},
    {"CallUnknownType", "call Nope.Go", "test.scenario:1: unknown component type \"Nope\""},
    {"CallUnknownHandler", "call Pinger.Nope",
     "test.scenario:1: Pinger has no handler \"Nope\" (handlers: Add, Freeze, Say, Quit)"},
    {"CallBadArgument", "call Pinger.Add x", "test.scenario:1: Pinger.Add has an argument of the wrong kind"},
    {"CallMissingArgument", "call Pinger.Add", "test.scenario:1: Pinger.Add expects 1 argument(s), got 0"},
    {"CallNoActiveComponent", "call Text.SetText hi",
     "test.scenario:1: expected an active Text to call SetText on, but there is none"},
    {"WrongScene", "expect scene Home", "test.scenario:1: expected the scene \"Home\", but \"Unnamed\" is active"},
    {"WrongActive", "expect shown Hidden true", "test.scenario:1: expected \"Hidden\" to be shown, but it is hidden"},
    {"ActiveOfNothing", "expect shown Nobody false",
     "test.scenario:1: expected an object \"Nobody\", but there is none"},
    {"WrongTimescale", "expect timescale 0.5", "test.scenario:1: expected the time scale 0.5, but it is 1"},
    {"FrozenWait", "call Pinger.Freeze\nwait 2",
     "test.scenario:2: expected 2 s of game time to pass, but in 36121 frames only 0.000 s had (time scale 0)"},
    {"FramesAfterQuit", "call Pinger.Quit\nframes 1", "test.scenario:2: the game has quit"},
    // Bytes of a damaged file are shown, never sent to the terminal as they are.
    {"ControlBytesShownEscaped", "\x1b[2Jclear", "test.scenario:1: unknown command \"\\x1B[2Jclear\""},
    {"BytesThatAreNoTextShownEscaped", "\xff\xfe", "test.scenario:1: unknown command \"\\xFF\\xFE\""},
    {"TextDiffers", "expect text Label \"Kills: 3/5\"",
     "test.scenario:1: expected \"Label\" to show \"Kills: 3/5\", but it shows \"Kills: 2/5\""},
    {"TextWithoutLabel", "expect text Plain \"x\"", "test.scenario:1: expected \"Plain\" to have a Text"},
    {"TextOfNothing", "expect text Nobody \"x\"", "test.scenario:1: expected an object \"Nobody\""},
    {"PositionOff", "expect position Label 1.1 2 3",
     "test.scenario:1: expected \"Label\" within 0.05 of (1.1, 2, 3), but it is at (1.000, 2.000, 3.000)"},
    {"PositionUsage", "expect position Label 1 2", "test.scenario:1: usage: expect position OBJECT X Y Z"},
    {"PositionNegativeTolerance", "expect position Label 1 2 3 -1",
     "test.scenario:1: usage: expect position OBJECT X Y Z"},
    {"TextureDiffers", "expect texture Painted skins/skin2",
     "test.scenario:1: expected \"Painted\" to wear \"skins/skin2\", but it wears \"skins/skin1\""},
    {"TextureNone", "expect texture Bare skins/skin1",
     "test.scenario:1: expected \"Bare\" to wear \"skins/skin1\", but it wears no texture"},
    {"TextureWithoutRenderer", "expect texture Plain skins/skin1",
     "test.scenario:1: expected \"Plain\" to have a Renderer, but it has none"},
    {"TextureUsage", "expect texture Painted", "test.scenario:1: usage: expect texture OBJECT PATH"},
    {"BadExpect", "expect weather sunny", "test.scenario:1: usage: expect"},
    {"ScreenshotHeadless", "screenshot home.png", "test.scenario:1: screenshot needs a window (run with --window)"},
    {"ScreenshotNoFile", "screenshot", "test.scenario:1: usage: screenshot FILE"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FailingScenario, ::testing::ValuesIn(kFailingCases),
                         [](const ::testing::TestParamInfo<FailingCase>& param) {
                             return std::string(param.param.Label);
                         });

TEST_F(ScenarioRun, AHugeLineIsCutInTheMessageAndAByteOrderMarkIsAccepted) {
    // There is no space in it, so the runner takes all ten million characters as one command name.
    // The message must still stay below 300 characters and show the cut with dots after the
    // closing quote.
    const std::string failure = Run("word" + std::string(10'000'000, 'x'));
    EXPECT_LT(failure.size(), 300u);
    EXPECT_NE(failure.find("xxx\"... (commands:"), std::string::npos) << failure;
    // The literal is split because a hex escape takes every hex digit that follows: written as
    // one, the "f" of "frames" would become part of \xBF.
    EXPECT_EQ(Run("\xEF\xBB\xBF"
                  "frames 1\n"),
              "");
}

TEST_F(ScenarioRun, AMissingFileFailsWithItsName) {
    ScenarioRunner runner(m_engine);
    const platform::Status outcome = runner.RunFile("/nonexistent/x.scenario");
    EXPECT_FALSE(outcome);
    // No line was reached, so the message carries the path without a line number.
    EXPECT_EQ(outcome.Message(), "/nonexistent/x.scenario: file not found");
}

} // namespace
} // namespace kestrel::app
