#pragma once
// The engine runtime: the frame loop, scenes and the services every component reaches through
// its GetEngine().
//
// One frame (Step), in this order:
//   1. Time and input advance (game time by step × time scale, real time by the step).
//   2. Start: every component that is awake, enabled and active and has not started, in creation
//      order (also those created by another Start of this phase).
//   3. Physics: each EngineSystem's FixedStep; trigger contacts are delivered here.
//   4. Update: every started component that is active and enabled, in creation order. Components
//      created during this phase wait for the next frame's Start.
//   5. Delayed calls and routines: per component in creation order, first its due delayed calls
//      (in the order they fall due), then its routines whose wait is over. Every wait lasts at
//      least until the next frame.
//   6. AfterUpdate, as Update.
//   7. End of frame: objects and components whose destruction was asked for are disabled and
//      destroyed (OnDisable, OnDestroy) and their references read none from here on; a requested
//      scene load happens (old scene destroyed, new one created and woken); each EndFrame hook;
//      the progress store commits what the frame wrote.
// Outside a frame (start-up, between frames in the scenario runner) destruction and scene loads
// wait for Settle, which the caller runs once the operation that asked for them has returned.
//
// Bookkeeping: each moment of the frame walks its own list in creation order instead of every
// component — the components not started yet, those whose type has an Update (AfterUpdate) of its
// own, and those with delayed calls or routines. A component whose type leaves Update (AfterUpdate)
// empty is dropped from that list after its first call. The checks of a visit (started, enabled,
// shown) are made when the list reaches the component, as before, so what a moment shows, hides,
// adds or asks to destroy during a frame is seen exactly as a walk over every component would see
// it.

#include "platform/core/Application.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/DateTime.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneSource.h"
#include "platform/core/Status.h"
#include "platform/core/Time.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::platform {

class Assets;
class PrefStore;

struct EngineSettings {
    double FramesPerSecond = Time::kDefaultFramesPerSecond;
    std::uint32_t Seed = 0;
    // The local date and time at start; the machine's clock when not set.
    std::optional<DateTime> StartDate;
    // Root of the shipped data (scenes, config, resources); the source tree's assets by default.
    std::filesystem::path AssetsDir;
    bool EchoLogToStderr = true;
};

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    [[nodiscard]] Time& GetTime() noexcept { return m_time; }
    [[nodiscard]] Log& GetLog() noexcept { return m_log; }
    [[nodiscard]] Random& GetRandom() noexcept { return m_random; }
    [[nodiscard]] Input& GetInput() noexcept { return m_input; }
    [[nodiscard]] Application& GetApplication() noexcept { return m_application; }
    [[nodiscard]] ComponentRegistry& GetRegistry() noexcept { return m_registry; }
    [[nodiscard]] Assets& GetAssets() noexcept { return *m_assets; }
    [[nodiscard]] const std::filesystem::path& AssetsDir() const noexcept { return m_settings.AssetsDir; }
    // The progress store; an in-memory one until SetPrefs gives the real one.
    [[nodiscard]] PrefStore& GetPrefs() noexcept { return *m_prefs; }
    void SetPrefs(std::unique_ptr<PrefStore> prefs);
    // Local date and time now: the start date plus the real time that has passed.
    [[nodiscard]] DateTime Now() const noexcept;

    // Scenes.
    void SetSceneSource(std::unique_ptr<SceneSource> source);
    [[nodiscard]] const std::vector<std::string>& BuildList() const noexcept;
    // Asks for a scene by name or build position; it replaces the active scene at the end of the
    // frame (or at Settle). An error, also logged, for an unknown scene: callers that only want the
    // log drop it with static_cast<void>.
    Status LoadScene(std::string_view name);
    Status LoadScene(int buildIndex);
    void ReloadActiveScene();
    [[nodiscard]] Scene& GetActiveScene() noexcept { return *m_activeScene; }
    [[nodiscard]] Scene& GetPersistentScene() noexcept { return *m_persistentScene; }
    // Moves a root object (with its children) to the persistent scene, which scene loads keep.
    void MakePersistent(SceneObject& object);

    // Lookups over the loaded scenes (the active one first, then the persistent one). Without
    // includeInactive only objects active in the hierarchy count.
    [[nodiscard]] SceneObject* Find(std::string_view name) const noexcept;
    template <class T> [[nodiscard]] T* FindAnyComponent(bool includeInactive = false) const noexcept;
    template <class T> void FindAllComponents(std::vector<T*>& out, bool includeInactive = false) const;

    // Objects.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Copies a template object with its children and components (field values included);
    // references inside the copy that pointed into the template point into the copy. The copy
    // keeps the template's local placement under parent (or its world placement without one).
    SceneObject& Copy(const SceneObject& source, Transform* parent = nullptr);
    SceneObject& Copy(const SceneObject& source, const glm::vec3& position, const glm::quat& rotation,
                      Transform* parent = nullptr);
    // Destroys at the end of the frame (or at Settle), with the children.
    void Destroy(SceneObject& object);
    // Destroys after this many seconds of game time.
    void Destroy(SceneObject& object, float seconds);
    void Destroy(Component& component);

    // Frame subsystems.
    void AddSystem(std::unique_ptr<EngineSystem> system);
    template <class T> [[nodiscard]] T* GetSystem() const noexcept;

    // Runs one frame.
    void Step();
    // Between frames: carries out the destruction and scene loads asked for since the last frame.
    void Settle();
    void RunFrames(std::uint64_t count);
    [[nodiscard]] bool IsInFrame() const noexcept { return m_inFrame; }
    // Grows whenever any transform changes; lets systems skip re-syncing when nothing moved.
    [[nodiscard]] std::uint64_t TransformEpoch() const noexcept { return m_transformEpoch; }
    // Grows whenever a component is added or removed, an object's parent changes or an object is
    // shown or hidden; a component search cached at one value holds while it stays.
    [[nodiscard]] std::uint64_t StructureEpoch() const noexcept { return m_structureEpoch; }
    // Grows whenever an object changes its parent; lets systems keep what they found up the
    // hierarchy until then.
    [[nodiscard]] std::uint64_t ParentEpoch() const noexcept { return m_parentEpoch; }

private:
    friend class SceneObject;
    friend class Transform;
    friend class Component;
    friend class Scene;
    friend struct ComponentMoments;

    // A GetSystem answer and the number of systems it was found among.
    struct SystemAnswer {
        std::size_t Systems = static_cast<std::size_t>(-1);
        void* Found = nullptr;
    };
    static constexpr std::size_t kSystemAnswers = 32;
    // A slot in m_systemAnswers for each system type asked for (process-wide, in the order of first asking).
    static std::size_t NextSystemSlot() noexcept;

    struct DelayedDestroy {
        Ref<SceneObject> Target;
        double Due;
    };

    void RegisterComponent(Component& component);
    void UnregisterComponent(Component& component) noexcept;
    void NoteStructureChange() noexcept { ++m_structureEpoch; }
    // The component got its first delayed call or routine.
    void NoteTimedWork(Component& component);
    void RebuildMomentLists();
    void StartPending();
    void RunEveryFrame(std::vector<Component*>& list, void (*moment)(Component&), std::uint8_t plainFlag);
    void RunTimedWork();
    void NoteCreated(SceneObject& object);
    [[nodiscard]] bool IsAwaitingWake(const SceneObject& object) const noexcept;
    void BeginBatch() noexcept { ++m_batchDepth; }
    void EndBatch();
    void Wake(SceneObject& object);

    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void DestroyPending();
    void DestroySceneObjects(Scene& scene);
    void RequestScene(std::string name, int buildIndex);
    Status LoggedError(std::string message);
    void ApplySceneLoad();
    SceneObject& CopyHierarchy(const SceneObject& source, Scene& scene, Transform* parent, RefRemap& remap,
                               std::vector<std::pair<const Component*, Component*>>& copies);
    void CompactComponents();
    void CommitPrefs();

    EngineSettings m_settings;
    Time m_time;
    Log m_log;
    Random m_random;
    Input m_input;
    Application m_application;
    ComponentRegistry m_registry;
    std::unique_ptr<Assets> m_assets;
    std::unique_ptr<PrefStore> m_prefs;
    DateTime m_startDate;
    std::unique_ptr<SceneSource> m_sceneSource;
    std::unique_ptr<Scene> m_persistentScene;
    std::unique_ptr<Scene> m_activeScene;
    std::vector<std::unique_ptr<EngineSystem>> m_systems;
    mutable std::array<SystemAnswer, kSystemAnswers> m_systemAnswers{};

    std::vector<Component*> m_components; // creation order; null where destroyed until compacted
    bool m_componentsHaveGaps = false;
    // The moments' lists (see Bookkeeping above), each in creation order; rebuilt from
    // m_components when components are destroyed.
    std::vector<Component*> m_unstarted;
    std::vector<Component*> m_withUpdate;
    std::vector<Component*> m_withAfterUpdate;
    std::vector<Component*> m_timed;
    std::vector<Component*> m_timedAdded; // not merged into m_timed yet
    std::uint64_t m_structureEpoch = 1;
    std::vector<Ref<SceneObject>> m_pendingObjectDestroys;
    std::vector<Ref<Component>> m_pendingComponentDestroys;
    std::vector<DelayedDestroy> m_delayedDestroys;
    std::vector<Ref<SceneObject>> m_batchObjects;
    int m_batchDepth = 0;
    std::optional<std::pair<std::string, int>> m_pendingScene;
    bool m_inFrame = false;
    std::uint64_t m_transformEpoch = 0;
    std::uint64_t m_parentEpoch = 0;
    std::string m_lastPrefsError;
};

template <class T> T* Engine::FindAnyComponent(bool includeInactive) const noexcept {
    for (const Scene* scene : {m_activeScene.get(), m_persistentScene.get()}) {
        for (const auto& object : scene->Objects()) {
            if (object->IsBeingDestroyed() || (!includeInactive && !object->IsShownInHierarchy())) {
                continue;
            }
            if (T* found = object->template FindComponent<T>()) {
                return found;
            }
        }
    }
    return nullptr;
}

template <class T> void Engine::FindAllComponents(std::vector<T*>& out, bool includeInactive) const {
    for (const Scene* scene : {m_activeScene.get(), m_persistentScene.get()}) {
        for (const auto& object : scene->Objects()) {
            if (object->IsBeingDestroyed() || (!includeInactive && !object->IsShownInHierarchy())) {
                continue;
            }
            object->FindComponents(out);
        }
    }
}

template <class T> T* Engine::GetSystem() const noexcept {
    // Components ask for systems every frame; the answer holds until a system is added.
    static const std::size_t slot = NextSystemSlot();
    if (slot < m_systemAnswers.size() && m_systemAnswers[slot].Systems == m_systems.size()) {
        return static_cast<T*>(m_systemAnswers[slot].Found);
    }
    T* found = nullptr;
    for (const auto& system : m_systems) {
        if (auto* typed = dynamic_cast<T*>(system.get())) {
            found = typed;
            break;
        }
    }
    if (slot < m_systemAnswers.size()) {
        m_systemAnswers[slot] = SystemAnswer{m_systems.size(), found};
    }
    return found;
}

} // namespace kestrel::platform
