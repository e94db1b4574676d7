// The frame's moments visit components in creation order with the checks made at the visit, also
// when a moment changes the structure of the scene during the frame: each case below makes one
// change from one moment of the second frame and lists what the second and third frames visit.

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "support/TestEngine.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrel::platform {
namespace {

using Journal = std::vector<std::string>;

// Notes its frame moments, its delayed calls and its routine's resumptions; runs `act` once, the
// next time it reaches the moment named by `actIn`.
class Probe : public Component {
public:
    Probe(Journal& journal, std::string label) : m_journal(&journal), m_label(std::move(label)) {}

    std::string actIn;
    std::function<void()> act;

    void Note(const std::string& what) { m_journal->push_back(m_label + "." + what); }
    // A delayed call due at once (so in the next frame's pass) and a routine resuming every frame.
    void GiveTimedWork() {
        CallLater([this] { Moment("Call"); }, 0.0f);
        StartRoutine(Loop());
    }

protected:
    void Start() override { Moment("Start"); }
    void Update() override { Moment("Update"); }
    void AfterUpdate() override { Moment("After"); }

private:
    Routine Loop() {
        for (;;) {
            co_await NextFrame{};
            Moment("Routine");
        }
    }
    void Moment(const char* moment) {
        Note(moment);
        if (act && actIn == moment) {
            std::function<void()> once = std::move(act);
            act = nullptr;
            once();
        }
    }

    Journal* m_journal;
    std::string m_label;
};

// A component with no moments of its own, beside the probes.
struct Quiet : Component {};

struct Scene3 {
    explicit Scene3(Journal& journal) : engine(testing::QuietSettings()) {
        for (const char* label : {"a", "b", "c"}) {
            SceneObject& object = engine.CreateObject(label);
            object.AddComponent<Quiet>();
            probes.push_back(&object.AddComponent<Probe>(journal, label));
            objects.push_back(&object);
        }
        hidden = &engine.CreateObject("hidden");
        hidden->SetShown(false);
    }

    Engine engine;
    std::vector<SceneObject*> objects;
    std::vector<Probe*> probes;
    SceneObject* hidden = nullptr;
};

// One change: who makes it (a, b or c: 0, 1, 2) from which moment ("Start", "Update", "After", or
// "Call": a delayed call given between the frames), and what the frame of the change and the one
// after it visit. A Start change acts in the first frame, the others in the second.
struct Change {
    const char* name;
    int actor;
    std::string moment;
    std::function<void(Scene3&, Journal&)> act;
    Journal during;
    Journal after;
    std::function<void(Scene3&)> before = [](Scene3&) {};
};

TEST(FrameBookkeeping, StructuralChangesDuringAMomentAreSeenAtEachVisit) {
    const Journal plain{"a.Update", "b.Update", "c.Update", "a.After", "b.After", "c.After"};
    const std::vector<Change> changes{
        {"hiding a later object skips it from there on",
         0,
         "Update",
         [](Scene3& s, Journal&) { s.objects[2]->SetShown(false); },
         {"a.Update", "b.Update", "a.After", "b.After"},
         {"a.Update", "b.Update", "a.After", "b.After"}},
        {"showing a later started object visits it in the same pass", 0, "Update",
         [](Scene3& s, Journal&) { s.objects[2]->SetShown(true); }, plain, plain,
         [](Scene3& s) { s.objects[2]->SetShown(false); }},
        {"hiding an earlier object spares what it already did",
         2,
         "Update",
         [](Scene3& s, Journal&) { s.objects[0]->SetShown(false); },
         {"a.Update", "b.Update", "c.Update", "b.After", "c.After"},
         {"b.Update", "c.Update", "b.After", "c.After"}},
        {"hiding during AfterUpdate skips the rest of that pass",
         0,
         "After",
         [](Scene3& s, Journal&) { s.objects[1]->SetShown(false); },
         {"a.Update", "b.Update", "c.Update", "a.After", "c.After"},
         {"a.Update", "c.Update", "a.After", "c.After"}},
        {"disabling a later component skips it",
         0,
         "Update",
         [](Scene3& s, Journal&) { s.probes[1]->SetEnabled(false); },
         {"a.Update", "c.Update", "a.After", "c.After"},
         {"a.Update", "c.Update", "a.After", "c.After"}},
        {"moving a later object under a hidden parent skips it",
         0,
         "Update",
         [](Scene3& s, Journal&) { s.objects[2]->GetTransform().SetParent(&s.hidden->GetTransform()); },
         {"a.Update", "b.Update", "a.After", "b.After"},
         {"a.Update", "b.Update", "a.After", "b.After"}},
        {"a component added during Update starts next frame, last in creation order",
         1,
         "Update",
         [](Scene3& s, Journal& j) { s.objects[0]->AddComponent<Probe>(j, "d"); },
         plain,
         {"d.Start", "a.Update", "b.Update", "c.Update", "d.Update", "a.After", "b.After", "c.After", "d.After"}},
        {"an object created during Start starts in the same pass",
         0,
         "Start",
         [](Scene3& s, Journal& j) { s.engine.CreateObject("e").AddComponent<Probe>(j, "e"); },
         {"a.Start", "b.Start", "c.Start", "e.Start", "a.Update", "b.Update", "c.Update", "e.Update", "a.After",
          "b.After", "c.After", "e.After"},
         {"a.Update", "b.Update", "c.Update", "e.Update", "a.After", "b.After", "c.After", "e.After"}},
        {"an object asked to be destroyed runs to the end of the frame",
         0,
         "Update",
         [](Scene3& s, Journal&) { s.engine.Destroy(*s.objects[1]); },
         plain,
         {"a.Update", "c.Update", "a.After", "c.After"}},
        {"timed work given during Update runs from the next frame, in creation order",
         1,
         "Update",
         [](Scene3& s, Journal&) {
             s.probes[2]->GiveTimedWork();
             s.probes[0]->GiveTimedWork();
         },
         plain,
         {"a.Update", "b.Update", "c.Update", "a.Call", "a.Routine", "c.Call", "c.Routine", "a.After", "b.After",
          "c.After"}},
        {"timed work given during the timed pass waits a frame, also for later components",
         0,
         "Call",
         [](Scene3& s, Journal&) {
             s.probes[2]->GiveTimedWork();
             s.objects[1]->SetShown(false);
         },
         {"a.Update", "b.Update", "c.Update", "a.Call", "a.After", "c.After"},
         {"a.Update", "c.Update", "c.Call", "c.Routine", "a.After", "c.After"}},
        {"a hidden object's routine ends and its delayed call still runs",
         0,
         "Update",
         [](Scene3& s, Journal&) { s.objects[2]->SetShown(false); },
         {"a.Update", "b.Update", "c.Call", "a.After", "b.After"},
         {"a.Update", "b.Update", "a.After", "b.After"},
         [](Scene3& s) {
             s.engine.Step();
             s.probes[2]->GiveTimedWork();
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Journal journal;
        Scene3 scene(journal);
        Probe& actor = *scene.probes[static_cast<std::size_t>(change.actor)];
        const auto act = [&] { change.act(scene, journal); };
        if (change.moment != "Start") {
            scene.engine.Step();
            change.before(scene);
        }
        if (change.moment == "Call") {
            actor.CallLater(
                [&] {
                    actor.Note("Call");
                    act();
                },
                0.0f);
        } else {
            actor.actIn = change.moment;
            actor.act = act;
        }
        journal.clear();
        scene.engine.Step();
        EXPECT_EQ(journal, change.during);
        journal.clear();
        scene.engine.Step();
        EXPECT_EQ(journal, change.after);
    }
}

} // namespace
} // namespace kestrel::platform
