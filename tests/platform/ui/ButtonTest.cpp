/*
 * Clicks buttons whose bindings name a target object, a component, a handler and text arguments,
 * and checks what ran. A Recorder on the target logs each handler call, so the order of the log is
 * the order of execution. The tests cover a click that works, bindings that fail one at a time,
 * buttons that refuse the click, and copies of a button. Each click's outcome is read from the
 * returned Status together with the log of calls and, for failures inside a binding, the engine's
 * log.
 */
#include "platform/ui/Button.h"

#include "platform/components/PlatformComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrel::platform {
namespace {

// A component whose handlers write down what they were called with.
class Recorder final : public Component {
public:
    static constexpr std::string_view kTypeName = "Recorder";

    void Note(const std::string& text) { calls.push_back(text); }
    // Takes two different parameter types, so both text arguments must be parsed to their own
    // type: "2" and "3.0" are logged as "5".
    void Sum(int a, float b) { calls.push_back(std::to_string(a + static_cast<int>(b))); }
    void Throw() { throw std::runtime_error("boom"); }

    std::vector<std::string> calls;
};

class ButtonTest : public ::testing::Test {
protected:
    // The member initialisers have already added the components when this body runs; the handler
    // names are in place before a test body clicks.
    ButtonTest() {
        RegisterPlatformComponents(engine.GetRegistry());
        engine.GetRegistry()
            .Register<Recorder>()
            .Handler("Note", &Recorder::Note)
            .Handler("Sum", &Recorder::Sum)
            .Handler("Throw", &Recorder::Throw);
    }

    // The component comes last, unlike in ButtonBinding itself, so that it can default to the
    // Recorder most bindings here use.
    static ButtonBinding Bind(SceneObject* target, std::string operation, std::vector<std::string> args = {},
                              std::string component = "Recorder") {
        return ButtonBinding{Ref<SceneObject>(target), std::move(component), std::move(operation), std::move(args)};
    }

    // The order of these members matters: each one below is initialised from the engine or from an
    // object declared above it.
    Engine engine{testing::QuietSettings()};
    SceneObject& target = engine.CreateObject("Target");
    Recorder& recorder = target.AddComponent<Recorder>();
    SceneObject& buttonObject = engine.CreateObject("PlayButton");
    Button& button = buttonObject.AddComponent<Button>();
};

TEST_F(ButtonTest, BindingsRunInOrderWithParsedArgumentsThenListeners) {
    button.onClick = {Bind(&target, "Note", {"first"}), Bind(&target, "Sum", {"2", "3.0"}),
                      Bind(&target, "Note", {"last"})};
    button.AddListener([this] { recorder.calls.push_back("listener"); });

    const Status clicked = button.Click();
    EXPECT_TRUE(clicked) << clicked.Message();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"first", "5", "last", "listener"}));
}

TEST_F(ButtonTest, BrokenBindingIsReportedAndTheOthersStillRun) {
    SceneObject& gone = engine.CreateObject("Gone");
    gone.AddComponent<Recorder>();
    // Bound while the object is alive, so the reference goes stale instead of starting out empty.
    // The step after Destroy runs before the binding is used.
    ButtonBinding toDestroyed = Bind(&gone, "Note", {"x"});
    engine.Destroy(gone);
    engine.Step();

    struct Case {
        const char* name;
        ButtonBinding binding;
        const char* errorPart;
    };
    const Case cases[] = {
        {"destroyed target", toDestroyed, "no target object"},
        {"component not on target", Bind(&buttonObject, "Note", {"x"}), "\"PlayButton\" has no Recorder"},
        {"unknown handler", Bind(&target, "Nope"), "Recorder has no handler Nope"},
        {"wrong argument count", Bind(&target, "Sum", {"1"}), "expects 2 argument(s), got 1"},
        {"wrong argument kind", Bind(&target, "Sum", {"one", "2"}), "wrong kind"},
        {"handler throws", Bind(&target, "Throw"), "boom"},
    };
    for (const Case& broken : cases) {
        SCOPED_TRACE(broken.name);
        // The recorder and the engine's log are shared by the cases, so both are emptied;
        // otherwise the single log line expected below would be counted along with earlier ones.
        recorder.calls.clear();
        engine.GetLog().Clear();
        // The broken binding sits between two good ones. Its zero-based index is 1, which the
        // message must name as "binding 1".
        button.onClick = {Bind(&target, "Note", {"before"}), broken.binding, Bind(&target, "Note", {"after"})};
        bool listened = false;
        // The previous turn's listener holds a reference to a local flag that no longer exists, so
        // it must go before the next click.
        button.RemoveAllListeners();
        button.AddListener([&] { listened = true; });

        const Status clicked = button.Click();
        EXPECT_FALSE(clicked);
        EXPECT_NE(clicked.Message().find("binding 1"), std::string::npos) << clicked.Message();
        EXPECT_NE(clicked.Message().find(broken.errorPart), std::string::npos) << clicked.Message();
        // Both neighbours ran, even in the case where the middle handler throws: the exception
        // does not leave Click.
        EXPECT_EQ(recorder.calls, (std::vector<std::string>{"before", "after"}));
        EXPECT_TRUE(listened);
        ASSERT_EQ(engine.GetLog().Lines().size(), 1u);
        EXPECT_EQ(engine.GetLog().Lines()[0].Level, LogLevel::Error);
        EXPECT_NE(engine.GetLog().Lines()[0].Text.find("PlayButton"), std::string::npos);
    }
}

TEST_F(ButtonTest, ClickOnHiddenDisabledOrNonInteractableButtonDoesNothing) {
    SceneObject& parent = engine.CreateObject("Panel");
    // Puts the button under the panel so that hiding only the parent can be tested.
    buttonObject.GetTransform().SetParent(&parent.GetTransform());
    button.onClick = {Bind(&target, "Note", {"clicked"})};
    bool listened = false;
    button.AddListener([&] { listened = true; });

    struct Case {
        const char* name;
        // One signature serves all cases, each using just the argument it needs: false puts the
        // obstacle in place and true takes it away.
        void (*apply)(SceneObject& parent, SceneObject& object, Button& button, bool on);
        const char* errorPart;
    };
    const Case cases[] = {
        {"object hidden", [](SceneObject&, SceneObject& object, Button&, bool on) { object.SetShown(on); },
         "hidden or disabled"},
        {"parent hidden", [](SceneObject& panel, SceneObject&, Button&, bool on) { panel.SetShown(on); },
         "hidden or disabled"},
        {"component disabled", [](SceneObject&, SceneObject&, Button& b, bool on) { b.SetEnabled(on); },
         "hidden or disabled"},
        {"not interactable", [](SceneObject&, SceneObject&, Button& b, bool on) { b.interactable = on; },
         "not interactable"},
    };
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.name);
        refused.apply(parent, buttonObject, button, false);
        const Status clicked = button.Click();
        EXPECT_FALSE(clicked);
        EXPECT_NE(clicked.Message().find(refused.errorPart), std::string::npos) << clicked.Message();
        EXPECT_TRUE(recorder.calls.empty());
        EXPECT_FALSE(listened);
        // Undone before the next case, so that each refusal has a single cause. The click after
        // the loop works only if all of them were lifted.
        refused.apply(parent, buttonObject, button, true);
    }
    const Status clicked = button.Click();
    EXPECT_TRUE(clicked) << clicked.Message();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"clicked"}));
}

TEST_F(ButtonTest, TemplateCopyPointsBindingsIntoTheCopyAndLeavesListenersBehind) {
    SceneObject& panel = engine.CreateObject("Panel");
    SceneObject& inner = engine.CreateObject("Inner", &panel.GetTransform());
    Recorder& innerRecorder = inner.AddComponent<Recorder>();
    Button& original = panel.AddComponent<Button>();
    // One target lies inside the copied tree and one outside it. The first must be redirected to
    // its copy, while the second must stay the same object.
    original.onClick = {Bind(&inner, "Note", {"inside"}), Bind(&target, "Note", {"outside"})};
    int listened = 0;
    original.AddListener([&] { ++listened; });

    SceneObject& copy = engine.Copy(panel);
    auto* copiedButton = copy.FindComponent<Button>();
    ASSERT_NE(copiedButton, nullptr);
    // Inner is the panel's only child, so child 0 of the copy is its counterpart.
    SceneObject& copiedInner = copy.GetTransform().GetChild(0)->GetSceneObject();
    ASSERT_EQ(copiedButton->onClick.size(), 2u);
    EXPECT_EQ(copiedButton->onClick[0].Target.Get(), &copiedInner);
    EXPECT_EQ(copiedButton->onClick[1].Target.Get(), &target);

    const Status copyClicked = copiedButton->Click();
    EXPECT_TRUE(copyClicked) << copyClicked.Message();
    EXPECT_EQ(copiedInner.FindComponent<Recorder>()->calls, (std::vector<std::string>{"inside"}));
    // Had the copy kept pointing at the original Inner, the call would have landed here.
    EXPECT_TRUE(innerRecorder.calls.empty());
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"outside"}));
    EXPECT_EQ(listened, 0);

    // The original still reaches its own Inner and its listener, so copying took nothing away from
    // it.
    const Status originalClicked = original.Click();
    EXPECT_TRUE(originalClicked) << originalClicked.Message();
    EXPECT_EQ(innerRecorder.calls, (std::vector<std::string>{"inside"}));
    EXPECT_EQ(listened, 1);
}

} // namespace
} // namespace kestrel::platform
