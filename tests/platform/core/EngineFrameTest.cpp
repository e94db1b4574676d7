// The order of the engine moments within a frame and across object lifetimes.

#include "platform/core/Engine.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrel::platform {
namespace {

// Records every moment it receives into a shared journal.
class Recorder : public Component {
public:
    static constexpr std::string_view kTypeName = "Recorder";

    // The defaults let a recorder be made without arguments, as AddComponent<Recorder>() does
    // below. Such a recorder has no journal, and Note then does nothing.
    explicit Recorder(std::vector<std::string>* journal = nullptr, std::string label = "r")
        : m_journal(journal), m_label(std::move(label)) {}

    // Lets a test act from inside Update, for example to create an object or to throw in
    // mid-frame.
    std::function<void()> onUpdate;

protected:
    void AtCreation() override { Note("AtCreation"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        // Noted before the hook runs, so the journal has the entry even when the hook throws.
        Note("Update");
        if (onUpdate) {
            onUpdate();
        }
    }
    void AfterUpdate() override { Note("AfterUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* moment) {
        if (m_journal != nullptr) {
            m_journal->push_back(m_label + "." + moment);
        }
    }

    std::vector<std::string>* m_journal;
    std::string m_label;
};

using Journal = std::vector<std::string>;

// A component whose fields point at its own hierarchy and at the outside world.
struct Linker : Component {
    static constexpr std::string_view kTypeName = "Linker";
    // Points inside the linker's own hierarchy, so a copy must point it at the matching object of
    // the copy.
    Ref<SceneObject> own;
    // Points at an object that is not under the template, so a copy must keep it unchanged.
    Ref<SceneObject> outside;
    int number = 0;
};

TEST(EngineFrame, MomentsRunInTheDocumentedOrder) {
    Journal journal; // outlives the engine, whose shutdown still reports moments
    Engine engine(testing::QuietSettings());
    SceneObject& object = engine.CreateObject("a");
    auto& first = object.AddComponent<Recorder>(&journal, "a");
    SceneObject& other = engine.CreateObject("b");
    other.AddComponent<Recorder>(&journal, "b");
    // Both moments run inside AddComponent, before any frame, so object a is fully awake before b
    // exists.
    EXPECT_EQ(journal, (Journal{"a.AtCreation", "a.OnEnable", "b.AtCreation", "b.OnEnable"}));

    journal.clear();
    // Even with a delay of 0 the call is not made here; it waits for the next frame.
    first.CallLater([&] { journal.push_back("a.invoke"); }, 0.0f);
    // The journal is passed as a parameter because the lambda is a temporary. A captured reference
    // would be gone with the lambda when the routine resumes, while a parameter is kept in the
    // coroutine's own frame.
    first.StartRoutine([](Journal& j) -> Routine {
        j.push_back("a.routine-begins");
        co_await NextFrame{};
        j.push_back("a.routine-resumes");
    }(journal));
    EXPECT_EQ(journal, (Journal{"a.routine-begins"})) << "a routine runs to its first wait when started";

    journal.clear();
    engine.Step();
    // The frame goes phase by phase and not object by object: Start for both, Update for both,
    // then the delayed call, the waiting routine and AfterUpdate. Within a phase, a comes before b
    // because it was created first.
    EXPECT_EQ(journal, (Journal{"a.Start", "b.Start", "a.Update", "b.Update", "a.invoke", "a.routine-resumes",
                                "a.AfterUpdate", "b.AfterUpdate"}));

    journal.clear();
    // Only asks for destruction, so a still gets its Update and AfterUpdate in the coming frame
    // before OnDisable and OnDestroy.
    engine.Destroy(object);
    engine.Step();
    EXPECT_EQ(journal,
              (Journal{"a.Update", "b.Update", "a.AfterUpdate", "b.AfterUpdate", "a.OnDisable", "a.OnDestroy"}))
        << "destruction waits for the end of the frame";
}

TEST(EngineFrame, ComponentAddedDuringUpdateStartsNextFrame) {
    Journal journal; // outlives the engine, whose shutdown still reports moments
    Engine engine(testing::QuietSettings());
    SceneObject& object = engine.CreateObject("a");
    auto& spawner = object.AddComponent<Recorder>(&journal, "a");
    engine.Step();
    journal.clear();
    // Without this flag the second Step would create another object and add its moments to the
    // journal.
    bool spawned = false;
    spawner.onUpdate = [&] {
        if (!spawned) {
            spawned = true;
            engine.CreateObject("late").AddComponent<Recorder>(&journal, "late");
        }
    };
    engine.Step();
    // The late object wakes at once, in the middle of a.Update, but gets neither Update nor
    // AfterUpdate in this frame. In the next one its Start comes before a.Update.
    EXPECT_EQ(journal, (Journal{"a.Update", "late.AtCreation", "late.OnEnable", "a.AfterUpdate"}));
    journal.clear();
    engine.Step();
    EXPECT_EQ(journal, (Journal{"late.Start", "a.Update", "late.Update", "a.AfterUpdate", "late.AfterUpdate"}));
}

TEST(EngineFrame, HiddenObjectsSleepAndWakeWithTheirChildren) {
    Journal journal; // outlives the engine, whose shutdown still reports moments
    Engine engine(testing::QuietSettings());
    SceneObject& parent = engine.CreateObject("p");
    SceneObject& child = engine.CreateObject("c", &parent.GetTransform());
    child.AddComponent<Recorder>(&journal, "c");
    // Lets the child's Start run and be cleared away, so a second Start after waking would show up
    // in the last check.
    engine.Step();
    journal.clear();

    // Changes the parent's flag alone. The child's own flag stays set, which is why showing the
    // parent is enough to wake it.
    parent.SetShown(false);
    EXPECT_FALSE(child.IsShownInHierarchy());
    EXPECT_TRUE(child.IsShownSelf());
    engine.Step();
    EXPECT_EQ(journal, (Journal{"c.OnDisable"})) << "a hidden child is not updated";

    journal.clear();
    parent.SetShown(true);
    engine.Step();
    EXPECT_EQ(journal, (Journal{"c.OnEnable", "c.Update", "c.AfterUpdate"})) << "AtCreation and Start run only once";
}

TEST(EngineFrame, ObjectCreatedHiddenWakesWhenFirstShown) {
    Journal journal; // outlives the engine, whose shutdown still reports moments
    Engine engine(testing::QuietSettings());
    SceneObject& parent = engine.CreateObject("p");
    parent.SetShown(false);
    SceneObject& child = engine.CreateObject("c", &parent.GetTransform());
    child.AddComponent<Recorder>(&journal, "c");
    engine.Step();
    EXPECT_TRUE(journal.empty());
    // The child was never hidden itself, so this is the first time it counts as shown. Its delayed
    // AtCreation runs inside this call, with no Step needed.
    parent.SetShown(true);
    EXPECT_EQ(journal, (Journal{"c.AtCreation", "c.OnEnable"}));
}

TEST(EngineFrame, ExceptionInAMomentIsLoggedAndTheFrameGoesOn) {
    Journal journal; // outlives the engine, whose shutdown still reports moments
    Engine engine(testing::QuietSettings());
    SceneObject& object = engine.CreateObject("thrower");
    auto& thrower = object.AddComponent<Recorder>(&journal, "t");
    // The thrower is created first, so the other recorder's turn comes after the exception in the
    // same phase.
    thrower.onUpdate = [] { throw std::runtime_error("boom"); };
    engine.CreateObject("next").AddComponent<Recorder>(&journal, "n");
    engine.Step();
    EXPECT_TRUE(engine.GetLog().Contains("Recorder on \"thrower\" failed in Update: boom"));
    // AfterUpdate belongs to a later phase than the failed Update, so finding it shows that the
    // frame was carried through and did not stop at the exception.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "n.AfterUpdate"), journal.end());
}

TEST(EngineFrame, DestroyedReferencesReadAsNone) {
    Engine engine(testing::QuietSettings());
    SceneObject& parent = engine.CreateObject("p");
    SceneObject& child = engine.CreateObject("c", &parent.GetTransform());
    auto& component = child.AddComponent<Recorder>();
    const Ref<SceneObject> parentRef(&parent);
    const Ref<SceneObject> childRef(&child);
    const Ref<Recorder> componentRef(&component);

    // Destroying the parent takes the child and its component along. Until the frame ends the
    // references still hold, but Find already passes over the child.
    engine.Destroy(parent);
    EXPECT_TRUE(parentRef && childRef && componentRef) << "still there until the frame ends";
    EXPECT_EQ(engine.Find("c"), nullptr) << "but no longer found";
    engine.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    EXPECT_TRUE(parentRef == Ref<SceneObject>()) << "a destroyed object counts as none";
    EXPECT_TRUE(engine.GetActiveScene().Objects().empty());
}

TEST(EngineFrame, DestroyingOneComponentKeepsTheObject) {
    Journal journal; // outlives the engine, whose shutdown still reports moments
    Engine engine(testing::QuietSettings());
    SceneObject& object = engine.CreateObject("a");
    auto& recorder = object.AddComponent<Recorder>(&journal, "a");
    const Ref<Recorder> ref(&recorder);
    engine.Step();
    journal.clear();
    engine.Destroy(recorder);
    // The component gets a last Update before it goes, as a whole object would. The object stays,
    // and can still be asked for its components below.
    engine.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.FindComponent<Recorder>(), nullptr);
    EXPECT_EQ(journal, (Journal{"a.Update", "a.AfterUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST(EngineFrame, TemplateCopyPointsIntoTheCopy) {
    Engine engine(testing::QuietSettings());
    engine.GetRegistry().Register<Recorder>();

    // Names the fields whose values the copy below is expected to carry over.
    engine.GetRegistry()
        .Register<Linker>()
        .Field("own", &Linker::own)
        .Field("outside", &Linker::outside)
        .Field("number", &Linker::number);

    SceneObject& world = engine.CreateObject("world");
    SceneObject& source = engine.CreateObject("template");
    source.GetTransform().SetPosition({1, 2, 3});
    SceneObject& sourceChild = engine.CreateObject("part", &source.GetTransform());
    auto& linker = source.AddComponent<Linker>();
    linker.own = Ref<SceneObject>(&sourceChild);
    linker.outside = Ref<SceneObject>(&world);
    linker.number = 7;
    // Hides the template itself and not a parent, so the copy starts out hidden as well.
    source.SetShown(false);

    SceneObject& copy = engine.Copy(source);
    auto* copied = copy.FindComponent<Linker>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->number, 7);
    ASSERT_EQ(copy.GetTransform().ChildCount(), 1u);
    // The template's field points at its child "part", so the copy's field must point at the
    // copy's own first child and not back into the template.
    EXPECT_EQ(copied->own.Get(), &copy.GetTransform().GetChild(0)->GetSceneObject());
    EXPECT_EQ(copied->outside.Get(), &world);
    EXPECT_FALSE(copy.IsShownSelf()) << "a copy keeps the template's own active flag";
    EXPECT_EQ(copy.GetTransform().GetPosition(), glm::vec3(1, 2, 3));
}

TEST(EngineFrame, PersistentObjectsSurviveASceneChange) {
    Engine engine(testing::QuietSettings());
    struct TwoScenes : SceneSource {
        std::vector<std::string> names{"One", "Two"};
        const std::vector<std::string>& BuildList() const override { return names; }
        Status Load(Scene& scene) override {
            // Leaves an object named after its scene, such as "in-One", so a test can tell which
            // scene's contents are present.
            scene.CreateObject("in-" + scene.GetName());
            return Status::Ok();
        }
    };
    engine.SetSceneSource(std::make_unique<TwoScenes>());
    ASSERT_TRUE(engine.LoadScene("One"));
    engine.Settle();
    SceneObject& keeper = engine.CreateObject("keeper");
    engine.MakePersistent(keeper);
    // Held across the change, so that it reads as none once the first scene's objects are gone.
    const Ref<SceneObject> inOne(engine.Find("in-One"));
    ASSERT_TRUE(inOne);

    // Selects by position in the build list, counted from 0, so 1 is "Two".
    ASSERT_TRUE(engine.LoadScene(1));
    engine.Step();
    EXPECT_EQ(engine.GetActiveScene().GetName(), "Two");
    EXPECT_FALSE(inOne);
    EXPECT_NE(engine.Find("keeper"), nullptr);
    EXPECT_NE(engine.Find("in-Two"), nullptr);

    // An unknown name is reported twice, in the returned status and in the log, with the same
    // text.
    const Status unknown = engine.LoadScene("Nowhere");
    EXPECT_FALSE(unknown);
    EXPECT_EQ(unknown.Message(), "Scene \"Nowhere\" is not in the build list");
    EXPECT_TRUE(engine.GetLog().Contains(unknown.Message()));
}

} // namespace
} // namespace kestrel::platform
