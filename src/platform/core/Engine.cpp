/*
 * Drives the frame and owns the scenes, the systems and the lists of components to call. Step
 * starts new components, steps the systems, runs Update, timed work and AfterUpdate, then settles
 * the destruction and scene change requested meanwhile. Requests made by moments are queued, so
 * objects stay valid while the lists are walked. Creation inside a batch holds back AtCreation and
 * OnEnable until the outermost EndBatch. The lists hold plain pointers, so destroyed components
 * must be cleared out by CompactComponents before the next walk.
 */
#include "platform/core/Engine.h"

#include "platform/assets/Assets.h"
#include "platform/core/ComponentMoments.h"
#include "platform/store/PrefStore.h"

#include <algorithm>
#include <fmt/format.h>

namespace kestrel::platform {

namespace {

std::filesystem::path DefaultAssetsDir() {
#ifdef KESTREL_ASSETS_DIR
    return KESTREL_ASSETS_DIR;
#else
    return "assets";
#endif
}

// Scenes exist only when a source gives them; an engine without one starts on an empty scene.
class EmptySceneSource final : public SceneSource {
public:
    // The list stays empty, so LoadScene reports an error for any name or position until
    // SetSceneSource supplies a real source.
    [[nodiscard]] const std::vector<std::string>& BuildList() const override { return m_names; }
    Status Load(Scene& /*scene*/) override { return Status::Ok(); }

private:
    std::vector<std::string> m_names;
};

} // namespace

// The parameter is moved from at once, so everything after it reads m_settings instead.
Engine::Engine(EngineSettings settings)
    : m_settings(std::move(settings)), m_time(m_settings.FramesPerSecond), m_random(m_settings.Seed),
      m_application(m_log) {
    if (m_settings.AssetsDir.empty()) {
        m_settings.AssetsDir = DefaultAssetsDir();
    }
    m_log.SetEchoToStderr(m_settings.EchoLogToStderr);
    m_startDate = m_settings.StartDate.value_or(DateTime::Now());
    m_assets = std::make_unique<Assets>(m_settings.AssetsDir / "resources", m_log);
    m_prefs = PrefStore::OpenInMemory();
    m_sceneSource = std::make_unique<EmptySceneSource>();
    // Build index -1 marks a scene that did not come from the build list; ReloadActiveScene tests
    // for it.
    m_persistentScene = std::make_unique<Scene>(*this, "Persistent", -1);
    m_activeScene = std::make_unique<Scene>(*this, "Unnamed", -1);
}

Engine::~Engine() {
    // Everything still loaded goes through its OnDisable/OnDestroy, as when a scene unloads.
    DestroySceneObjects(*m_activeScene);
    DestroySceneObjects(*m_persistentScene);
    m_activeScene.reset();
    m_persistentScene.reset();
    // Systems go last, so they still exist while the moments of the dying objects run.
    m_systems.clear();
}

void Engine::SetPrefs(std::unique_ptr<PrefStore> prefs) {
    // A null store is ignored and the current one kept, since CommitPrefs uses m_prefs without a
    // check.
    if (prefs) {
        m_prefs = std::move(prefs);
    }
}

DateTime Engine::Now() const noexcept {
    // Worked out from the start date on each call, so the fractions AddSeconds drops do not add up
    // over time.
    return m_startDate.AddSeconds(m_time.RealTime());
}

// --- Scenes -----------------------------------------------------------------------------------

void Engine::SetSceneSource(std::unique_ptr<SceneSource> source) {
    if (source) {
        m_sceneSource = std::move(source);
    }
}

const std::vector<std::string>& Engine::BuildList() const noexcept {
    return m_sceneSource->BuildList();
}

// Only records the request; the active scene stays in place until Settle at the end of the frame.
// Of two entries with the same name, the first is taken.
Status Engine::LoadScene(std::string_view name) {
    const auto& names = BuildList();
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) {
        return LoggedError(fmt::format("Scene \"{}\" is not in the build list", name));
    }
    RequestScene(std::string(name), static_cast<int>(found - names.begin()));
    return Status::Ok();
}

Status Engine::LoadScene(int buildIndex) {
    const auto& names = BuildList();
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= names.size()) {
        return LoggedError(fmt::format("No scene at build position {}", buildIndex));
    }
    RequestScene(names[static_cast<std::size_t>(buildIndex)], buildIndex);
    return Status::Ok();
}

// Going by position reloads the very same entry even when its name is listed twice.
void Engine::ReloadActiveScene() {
    // A failure is on the log already.
    if (m_activeScene->GetBuildIndex() >= 0) {
        static_cast<void>(LoadScene(m_activeScene->GetBuildIndex()));
    } else {
        static_cast<void>(LoadScene(m_activeScene->GetName()));
    }
}

void Engine::RequestScene(std::string name, int buildIndex) {
    // There is one slot, so a later request in the same frame replaces the earlier one.
    m_pendingScene = std::make_pair(std::move(name), buildIndex);
}

Status Engine::LoggedError(std::string message) {
    // Logged before the message is moved into the returned status.
    m_log.Error(message);
    return Status::Error(std::move(message));
}

void Engine::ApplySceneLoad() {
    if (!m_pendingScene) {
        return;
    }
    auto [name, buildIndex] = std::move(*m_pendingScene);
    // Emptied before loading, so a LoadScene made by a moment below is kept and served at the next
    // Settle.
    m_pendingScene.reset();

    auto next = std::make_unique<Scene>(*this, name, buildIndex);
    // The batch keeps the new objects asleep until the old scene is gone. It also means a failed
    // load can be dropped without any OnDestroy.
    BeginBatch();
    const Status loaded = m_sceneSource->Load(*next);
    if (!loaded) {
        // Nothing of the broken scene was woken; drop it and stay where we are.
        m_log.Error(fmt::format("Cannot load scene \"{}\": {}", name, loaded.Message()));
        // Deleting the scene would leave dangling pointers in the engine's list, so each component
        // gives up its slot first.
        for (const auto& object : next->Objects()) {
            for (const auto& component : object->Components()) {
                UnregisterComponent(*component);
            }
        }
        std::erase_if(m_batchObjects,
                      [&](const Ref<SceneObject>& object) { return !object || &object->GetScene() == next.get(); });
        next.reset();
        EndBatch();
        return;
    }
    // Systems hear of the unloading while the old scene still has all its objects.
    for (auto& system : m_systems) {
        system->OnSceneUnloading(*m_activeScene);
    }
    DestroySceneObjects(*m_activeScene);
    // The new scene becomes active before EndBatch, so an AtCreation that calls Find or
    // CreateObject works on the new scene, not the old one.
    m_activeScene = std::move(next);
    EndBatch();
    // By now AtCreation and OnEnable have run for the new objects; their Start waits for the next
    // frame.
    for (auto& system : m_systems) {
        system->OnSceneLoaded(*m_activeScene);
    }
}

void Engine::MakePersistent(SceneObject& object) {
    // Works on the root, so calling this for a child moves its whole tree, parents included.
    Transform& root = object.GetTransform().Root();
    SceneObject& rootObject = root.GetSceneObject();
    Scene& from = rootObject.GetScene();
    if (&from == m_persistentScene.get()) {
        return;
    }
    // Move the whole subtree, keeping the creation order of its objects.
    std::vector<SceneObject*> subtree;
    // Collected first, because Release takes objects out of the very list walked here.
    for (const auto& held : from.Objects()) {
        if (held->GetTransform().IsChildOf(root)) {
            subtree.push_back(held.get());
        }
    }
    for (SceneObject* member : subtree) {
        m_persistentScene->Adopt(from.Release(*member));
    }
}

// The active scene is searched first, so it wins when both scenes hold the name. Null when neither
// does.
SceneObject* Engine::Find(std::string_view name) const noexcept {
    if (SceneObject* found = m_activeScene->Find(name)) {
        return found;
    }
    return m_persistentScene->Find(name);
}

// --- Objects ----------------------------------------------------------------------------------

SceneObject& Engine::CreateObject(std::string name, Transform* parent) {
    // A child joins its parent's scene, so one created under a persistent parent is persistent
    // too.
    Scene& scene = parent != nullptr ? parent->GetSceneObject().GetScene() : *m_activeScene;
    return scene.CreateObject(std::move(name), parent);
}

void Engine::NoteCreated(SceneObject& object) {
    // Outside a batch nothing is recorded. Inside one, a Ref is kept because the object may be
    // destroyed before the batch ends.
    if (m_batchDepth > 0) {
        object.m_awaitingWake = true;
        m_batchObjects.emplace_back(&object);
    }
}

bool Engine::IsAwaitingWake(const SceneObject& object) const noexcept {
    return object.m_awaitingWake;
}

void Engine::EndBatch() {
    // Batches nest, as when a Copy runs inside a scene load: depth 2 falls to 1 and returns, and
    // the outer EndBatch wakes everything.
    if (--m_batchDepth > 0) {
        return;
    }
    std::vector<Ref<SceneObject>> woken;
    // Moments run below may open batches of their own, so the shared list is emptied before the
    // first of them.
    woken.swap(m_batchObjects);
    // All marks are cleared before anything wakes, so no AtCreation sees another object of this
    // batch still waiting.
    for (const Ref<SceneObject>& object : woken) {
        if (object) {
            object->m_awaitingWake = false;
        }
    }
    for (const Ref<SceneObject>& object : woken) {
        // Checked again for each object, since the moments of an earlier one may have destroyed or
        // hidden it.
        if (object && object->IsShownInHierarchy()) {
            Wake(*object);
        }
    }
}

void Engine::Wake(SceneObject& object) {
    // Walked by index because AtCreation may add components to this object and move the list's
    // storage; the added ones are reached too.
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        Component& component = *object.m_components[i];
        if (!component.m_awake) {
            ComponentMoments::AtCreation(component);
        }
        // AtCreation also runs on disabled components, but OnEnable does not. The conditions are
        // read after AtCreation, which may have disabled the component or hidden the object.
        if (component.m_enabled && !component.m_enabledCalled && object.IsShownInHierarchy()) {
            ComponentMoments::OnEnable(component);
        }
    }
}

// Copies one object, then its children, noting in remap which copy stands for which original.
// References inside the copied components still name the originals afterwards; Copy redirects them
// once the whole tree exists.
SceneObject& Engine::CopyHierarchy(const SceneObject& source, Scene& scene, Transform* parent, RefRemap& remap,
                                   std::vector<std::pair<const Component*, Component*>>& copies) {
    SceneObject& copy = scene.CreateObject(source.GetName());
    copy.m_tag = source.m_tag;
    copy.m_layer = source.m_layer;
    copy.m_shownSelf = source.m_shownSelf;
    Transform& transform = copy.GetTransform();
    const Transform& from = source.GetTransform();
    transform.m_localPosition = from.m_localPosition;
    transform.m_localRotation = from.m_localRotation;
    transform.m_localScale = from.m_localScale;
    if (parent != nullptr) {
        // Linked directly, so the local position, rotation and scale copied above stay as they
        // are.
        transform.m_parent = parent;
        parent->m_children.push_back(&transform);
    }
    copy.NoteStructureChange();
    remap[&source] = &copy;
    remap[&from] = &transform;
    // Starts at 1 because the Transform in slot 0 came with the new object and was filled in
    // above.
    for (std::size_t i = 1; i < source.m_components.size(); ++i) {
        const Component& original = *source.m_components[i];
        const ComponentType* type = m_registry.Find(original.TypeName());
        if (type == nullptr || !type->Clone) {
            m_log.Error(fmt::format("Cannot copy {} of \"{}\": the type cannot be copied", original.TypeName(),
                                    source.GetName()));
            // The copy goes on without this component, and remap gets no entry for it.
            continue;
        }
        std::unique_ptr<Component> cloned = type->Clone(original);
        Component& added = copy.AddComponent(std::move(cloned), original.TypeName());
        remap[&original] = &added;
        copies.emplace_back(&original, &added);
    }
    for (const Transform* child : from.Children()) {
        CopyHierarchy(child->GetSceneObject(), scene, &transform, remap, copies);
    }
    return copy;
}

SceneObject& Engine::Copy(const SceneObject& source, Transform* parent) {
    Scene& scene = parent != nullptr ? parent->GetSceneObject().GetScene() : *m_activeScene;
    RefRemap remap;
    std::vector<std::pair<const Component*, Component*>> copies;
    // Keeps the copies asleep until their references are redirected; otherwise AtCreation could
    // act on the template's objects.
    BeginBatch();
    SceneObject& copy = CopyHierarchy(source, scene, parent, remap, copies);
    // For example, a template at local x = 1 under an unrotated, unscaled parent at x = 5 gives a
    // copy at x = 6.
    if (parent == nullptr) {
        // A copy without a parent stands where the template stands in the world.
        copy.GetTransform().m_localPosition = source.GetTransform().GetPosition();
        copy.GetTransform().m_localRotation = source.GetTransform().GetRotation();
        copy.GetTransform().m_localScale = source.GetTransform().GetLossyScale();
    }
    // Needs a pass of its own, since a field may refer to an object copied later than the
    // component that holds it.
    for (auto& [original, added] : copies) {
        if (const ComponentType* type = m_registry.Find(added->TypeName())) {
            for (const ComponentField& field : type->Fields) {
                field.Remap(*added, remap);
            }
        }
    }
    // Transform fields were written directly above, so the epoch is advanced by hand, before woken
    // components can ask for positions.
    ++m_transformEpoch;
    EndBatch();
    return copy;
}

SceneObject& Engine::Copy(const SceneObject& source, const glm::vec3& position, const glm::quat& rotation,
                          Transform* parent) {
    // Unless an outer batch is open, the copy wakes inside this call, so AtCreation and OnEnable
    // run before the position and rotation below are set. Start comes after them.
    SceneObject& copy = Copy(source, parent);
    copy.GetTransform().SetPosition(position);
    copy.GetTransform().SetRotation(rotation);
    return copy;
}

void Engine::Destroy(SceneObject& object) {
    // Also covers a child of an object already marked, which goes down with its parent.
    if (object.m_destroyRequested) {
        return;
    }
    // Mark the subtree so lookups skip it for the rest of the frame.
    std::vector<Transform*> stack{&object.GetTransform()};
    while (!stack.empty()) {
        Transform* at = stack.back();
        stack.pop_back();
        at->GetSceneObject().m_destroyRequested = true;
        stack.insert(stack.end(), at->Children().begin(), at->Children().end());
    }
    // Only the top object is queued, since DestroyNow takes the subtree along.
    m_pendingObjectDestroys.emplace_back(&object);
}

void Engine::Destroy(SceneObject& object, float seconds) {
    // The object is not marked until the time comes, so lookups still find it. The Ref covers its
    // being destroyed earlier.
    m_delayedDestroys.push_back(DelayedDestroy{Ref<SceneObject>(&object), m_time.GameTime() + seconds});
}

void Engine::Destroy(Component& component) {
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        m_log.Error(fmt::format("The Transform of \"{}\" cannot be destroyed on its own",
                                component.GetSceneObject().GetName()));
        return;
    }
    if (component.m_destroyRequested) {
        return;
    }
    component.m_destroyRequested = true;
    m_pendingComponentDestroys.emplace_back(&component);
}

void Engine::DestroyNow(Component& component) {
    // OnDisable runs only to match an earlier OnEnable, and OnDestroy only if AtCreation ran.
    if (component.m_enabledCalled) {
        ComponentMoments::OnDisable(component);
    }
    if (component.m_awake) {
        ComponentMoments::OnDestroy(component);
    }
    UnregisterComponent(component);
    // Comes last, because the steps before it still need the component.
    component.GetSceneObject().RemoveComponent(component);
}

void Engine::DestroyNow(SceneObject& object) {
    // The moments run below can end in this object being deleted, so the guard is tested after
    // each stretch of them.
    Ref<SceneObject> guard(&object);
    if (object.IsShownInHierarchy()) {
        object.SetShown(false);
    }
    if (!guard) {
        return;
    }
    // OnDestroy for the subtree, parents before children.
    std::vector<Transform*> subtree{&object.GetTransform()};
    // The list grows while it is walked, level by level: a root with children A and B, where A has
    // a child C, gives root, A, B, C.
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        subtree.insert(subtree.end(), subtree[i]->Children().begin(), subtree[i]->Children().end());
    }
    std::vector<Ref<SceneObject>> members;
    members.reserve(subtree.size());
    for (Transform* member : subtree) {
        members.emplace_back(&member->GetSceneObject());
    }
    // Every OnDestroy runs before anything is deleted, so each can still reach the rest of the
    // subtree.
    for (const Ref<SceneObject>& member : members) {
        if (!member) {
            continue;
        }
        for (std::size_t i = 0; i < member->m_components.size(); ++i) {
            Component& component = *member->m_components[i];
            if (component.m_awake) {
                component.m_awake = false; // OnDestroy runs once even if destruction is asked again
                ComponentMoments::OnDestroy(component);
            }
        }
    }
    if (!guard) {
        return;
    }
    object.GetTransform().DetachFromParent();
    Scene& scene = object.GetScene();
    for (const Ref<SceneObject>& member : members) {
        if (SceneObject* alive = member.Get()) {
            // Slots are cleared before the object is deleted, or the engine's list would keep
            // pointers to freed components.
            for (const auto& component : alive->m_components) {
                UnregisterComponent(*component);
            }
            // Detach first so the Transform of a deleted child never points back at its parent.
            alive->GetTransform().m_children.clear();
            alive->GetTransform().m_parent = nullptr;
            NoteStructureChange();
            scene.Release(*alive).reset();
        }
    }
}

void Engine::DestroyPending() {
    // Destruction can ask for more destruction (OnDestroy of one object destroying another).
    for (int round = 0; round < 64; ++round) {
        // A timed destroy counts as due up to kWaitSlack early. It joins the queue below and is
        // carried out in this same round.
        for (auto it = m_delayedDestroys.begin(); it != m_delayedDestroys.end();) {
            if (!it->Target) {
                it = m_delayedDestroys.erase(it);
            } else if (m_time.GameTime() + Time::kWaitSlack >= it->Due) {
                Destroy(*it->Target);
                it = m_delayedDestroys.erase(it);
            } else {
                ++it;
            }
        }
        if (m_pendingObjectDestroys.empty() && m_pendingComponentDestroys.empty()) {
            return;
        }
        std::vector<Ref<Component>> components;
        // Swapped out so that requests made by the moments below collect in an empty queue for the
        // next round.
        components.swap(m_pendingComponentDestroys);
        for (const Ref<Component>& component : components) {
            if (component) {
                DestroyNow(*component);
            }
        }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(m_pendingObjectDestroys);
        for (const Ref<SceneObject>& object : objects) {
            // Can be none by now if the object went down with a parent earlier in the queue.
            if (object) {
                DestroyNow(*object);
            }
        }
    }
    m_log.Error("Destruction kept asking for more destruction; the rest waits for the next frame");
}

void Engine::DestroySceneObjects(Scene& scene) {
    // Destroy only marks and queues, so the scene's list does not change during this walk.
    // Children are skipped because their root takes them along.
    for (const auto& object : scene.Objects()) {
        if (object->GetTransform().GetParent() == nullptr) {
            Destroy(*object);
        }
    }
    std::vector<Ref<SceneObject>> objects;
    objects.swap(m_pendingObjectDestroys);
    for (const Ref<SceneObject>& object : objects) {
        if (object && &object->GetScene() == &scene) {
            DestroyNow(*object);
        } else if (object) {
            // The queue may hold requests for objects of the other scene; they go back and wait
            // for DestroyPending.
            m_pendingObjectDestroys.push_back(object);
        }
    }
}

void Engine::RegisterComponent(Component& component) {
    // The stored position lets UnregisterComponent find the slot without a search.
    component.m_engineIndex = m_components.size();
    m_components.push_back(&component);
    // A new component has every moment ahead of it; the lists stay in creation order.
    m_unstarted.push_back(&component);
    m_withUpdate.push_back(&component);
    m_withAfterUpdate.push_back(&component);
}

// Leaves a null gap so the positions of the other components stay right. The moment lists keep the
// old pointer until CompactComponents rebuilds them, so they must not be walked before that. A
// repeated call finds no match and does nothing.
void Engine::UnregisterComponent(Component& component) noexcept {
    const std::size_t index = component.m_engineIndex;
    if (index < m_components.size() && m_components[index] == &component) {
        m_components[index] = nullptr;
        m_componentsHaveGaps = true;
    }
}

void Engine::CompactComponents() {
    if (!m_componentsHaveGaps) {
        return;
    }
    // Order is kept, so the list stays in creation order: A, gap, C becomes A, C, and C moves from
    // position 2 to 1.
    std::erase(m_components, nullptr);
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        m_components[i]->m_engineIndex = i;
    }
    m_componentsHaveGaps = false;
    RebuildMomentLists();
}

void Engine::RebuildMomentLists() {
    // Built afresh from m_components, which drops pointers to destroyed components and puts every
    // list in creation order. The plain flags stay on the components, so an empty Update is not
    // listed again.
    m_unstarted.clear();
    m_withUpdate.clear();
    m_withAfterUpdate.clear();
    m_timed.clear();
    m_timedAdded.clear();
    for (Component* component : m_components) {
        if (!component->m_started) {
            m_unstarted.push_back(component);
        }
        if ((component->m_plainMoments & Component::kPlainUpdate) == 0) {
            m_withUpdate.push_back(component);
        }
        if ((component->m_plainMoments & Component::kPlainAfterUpdate) == 0) {
            m_withAfterUpdate.push_back(component);
        }
        component->m_timedListed = !component->m_delayedCalls.empty() || !component->m_routines.empty();
        if (component->m_timedListed) {
            m_timed.push_back(component);
        }
    }
}

void Engine::NoteTimedWork(Component& component) {
    component.m_timedListed = true;
    // Goes to a side list, because RunTimedWork may be walking m_timed at this moment.
    m_timedAdded.push_back(&component);
}

// --- Frame ------------------------------------------------------------------------------------

std::size_t Engine::NextSystemSlot() noexcept {
    static std::size_t next = 0;
    // Hands out 0 to kSystemAnswers - 1, then keeps returning kSystemAnswers, meaning no slot is
    // left. The counter is shared by all engines in the process.
    return next < kSystemAnswers ? next++ : kSystemAnswers;
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    if (system) {
        m_systems.push_back(std::move(system));
    }
}

void Engine::Step() {
    m_inFrame = true;
    // Time advances first, so everything in this frame sees the same new time.
    m_time.BeginFrame();
    m_input.BeginFrame();
    CompactComponents(); // the moments' lists hold only live components

    StartPending();

    for (auto& system : m_systems) {
        system->FixedStep(m_time.DeltaTime());
    }

    RunEveryFrame(m_withUpdate, &ComponentMoments::Update, Component::kPlainUpdate);
    RunTimedWork();
    RunEveryFrame(m_withAfterUpdate, &ComponentMoments::AfterUpdate, Component::kPlainAfterUpdate);

    // Destruction and scene changes finish before EndFrame, so systems end the frame with the
    // objects that remain.
    Settle();
    for (auto& system : m_systems) {
        system->EndFrame();
    }
    // Last, so preferences written by moments or systems in this frame are part of the commit.
    CommitPrefs();
    m_inFrame = false;
}

void Engine::StartPending() {
    // Components created by a Start of this pass start in it too: the list grows as it is walked.
    bool anyStarted = false;
    for (std::size_t i = 0; i < m_unstarted.size(); ++i) {
        Component* component = m_unstarted[i];
        // A component that is asleep, hidden or disabled stays on the list and is looked at again
        // each frame.
        if (component->m_awake && !component->m_started && component->IsShownAndEnabled()) {
            ComponentMoments::Start(*component);
            anyStarted = true;
        }
    }
    if (anyStarted) {
        std::erase_if(m_unstarted, [](const Component* component) { return component->m_started; });
    }
}

void Engine::RunEveryFrame(std::vector<Component*>& list, void (*moment)(Component&), std::uint8_t plainFlag) {
    // Components created during the pass have not started, so the walk ends where the list ended.
    const std::size_t count = list.size();
    bool anyPlain = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (component->m_started && component->IsShownAndEnabled()) {
            moment(*component);
            // The base Update and AfterUpdate set this flag when called, so a type without an
            // override is called once and then dropped.
            anyPlain = anyPlain || (component->m_plainMoments & plainFlag) != 0;
        }
    }
    if (anyPlain) {
        // Removed only after the walk, since erasing during it would shift the positions still to
        // come.
        std::erase_if(list,
                      [plainFlag](const Component* component) { return (component->m_plainMoments & plainFlag) != 0; });
    }
}

void Engine::RunTimedWork() {
    // Components that get their first call or routine during the pass wait for the next frame's:
    // nothing they were given in this frame is due before it.
    if (!m_timedAdded.empty()) {
        const auto byCreation = [](const Component* a, const Component* b) {
            return a->m_engineIndex < b->m_engineIndex;
        };
        // Only the newcomers need sorting, as m_timed is already in order. With positions 2, 7
        // listed and 5, 3 added, the tail becomes 3, 5 and the merge gives 2, 3, 5, 7.
        std::sort(m_timedAdded.begin(), m_timedAdded.end(), byCreation);
        const auto middle = static_cast<std::ptrdiff_t>(m_timed.size());
        m_timed.insert(m_timed.end(), m_timedAdded.begin(), m_timedAdded.end());
        m_timedAdded.clear();
        std::inplace_merge(m_timed.begin(), m_timed.begin() + middle, m_timed.end(), byCreation);
    }
    const std::size_t count = m_timed.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *m_timed[i];
        if (!component.m_delayedCalls.empty()) {
            ComponentMoments::RunDueDelayedCalls(component);
        }
        if (!component.m_routines.empty()) {
            ComponentMoments::ResumeRoutines(component);
        }
    }
    std::erase_if(m_timed, [](Component* component) {
        // Clearing the flag along with the removal lets the component be listed again when it next
        // gets a call or routine.
        component->m_timedListed = !component->m_delayedCalls.empty() || !component->m_routines.empty();
        return !component->m_timedListed;
    });
}

void Engine::CommitPrefs() {
    const Status committed = m_prefs->EndFrame();
    if (committed) {
        // Forgetting the last error on success means the same failure is logged again if it
        // returns later.
        m_lastPrefsError.clear();
        return;
    }
    // A failing commit repeats every frame until it clears; say so once per distinct reason.
    if (committed.Message() != m_lastPrefsError) {
        m_lastPrefsError = committed.Message();
        m_log.Error(m_lastPrefsError);
    }
}

void Engine::Settle() {
    // Clears this frame's requests before the scene changes. The second call handles those made by
    // moments during the change, and compaction comes last to drop everything both removed.
    DestroyPending();
    ApplySceneLoad();
    DestroyPending();
    CompactComponents();
}

void Engine::RunFrames(std::uint64_t frames) {
    for (std::uint64_t i = 0; i < frames; ++i) {
        Step();
    }
}

} // namespace kestrel::platform
