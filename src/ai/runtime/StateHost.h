#pragma once
// StateHost: what owns a character's State in the world (the AI controller host of the kit) as
// other states see it — the state it hosts, and the process-wide lookup of the enabled host on a
// scene object. States find their friends through it; the host library installs the lookup, so
// the run time never depends on it. Tests install their own. Main thread only.

#include "ai/model/Value.h"
#include "ai/world/KitRef.h"

namespace kestrel::ai {

class State;

class StateHost {
public:
    // The enabled host on a scene object, none when it carries none.
    using Finder = KitRef<StateHost> (*)(const ObjectRef& sceneObject);

    virtual ~StateHost() = default;

    [[nodiscard]] virtual State& HostedState() = 0;

    // Asks the installed lookup; none before one is installed.
    [[nodiscard]] static KitRef<StateHost> Find(const ObjectRef& sceneObject) {
        return s_finder != nullptr && !sceneObject.IsNone() ? s_finder(sceneObject) : KitRef<StateHost>();
    }
    // Installs the lookup (nullptr removes it) and answers the one it replaces.
    static Finder Install(Finder finder) noexcept {
        const Finder old = s_finder;
        s_finder = finder;
        return old;
    }

protected:
    StateHost() = default;
    StateHost(const StateHost&) = default;
    StateHost& operator=(const StateHost&) = default;

private:
    static inline Finder s_finder = nullptr;
};

} // namespace kestrel::ai
