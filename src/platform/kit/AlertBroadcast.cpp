/*
 * Turns one alert into OnAlert calls on the characters around it. Send takes the range for the
 * alert's type, gathers colliders by a sphere overlap, reduces them to one entry per living
 * character and then notifies those from near to far. Gathering is finished before the first
 * listener runs, so whatever listeners do to the scene cannot disturb the search.
 */
#include "platform/kit/AlertBroadcast.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterListener.h"
#include "platform/kit/KitLayers.h"
#include "platform/kit/KitQueries.h"
#include "platform/kit/KitSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>
#include <vector>

namespace kestrel::platform {

namespace {

// Colliders one broadcast looks at; characters beyond this many in range are not told.
constexpr std::size_t kMaxHearers = 1024;

} // namespace

int AlertBroadcast::Send(Engine& engine, const GeneratedAlert& alert) {
    PhysicsSystem* physics = engine.GetSystem<PhysicsSystem>();
    if (physics == nullptr) {
        return 0;
    }
    const KitSystem* kit = KitSystem::Find(engine);
    const float range = kit != nullptr ? kit->Alerts().RangeOf(alert.Type) : AlertSettings{}.RangeOf(alert.Type);
    // Written as a negation so that a NaN range ends here too, along with zero and negative ones.
    if (!(range > 0.0f)) {
        return 0;
    }
    std::array<Collider*, kMaxHearers> colliders{};
    const std::size_t found = physics->OverlapSphere(alert.Position, range, KitLayers::kCharacters, false, colliders);

    // One entry per character; the maker of the noise does not hear itself, nor do the dead.
    struct Hearer {
        // A handle rather than a pointer, because a listener told earlier may destroy a character
        // that is still waiting its turn.
        Ref<SceneObject> Object;
        float Distance;
    };
    std::vector<Hearer> hearers;
    hearers.reserve(found);
    for (std::size_t i = 0; i < found; ++i) {
        SceneObject* character = detail::CharacterRoot(colliders[i]->GetSceneObject());
        if (character == nullptr || character == alert.Actor.Get() || character->IsBeingDestroyed()) {
            continue;
        }
        if (const auto* health = character->FindComponent<CharacterHealth>(); health != nullptr && health->IsDead()) {
            continue;
        }
        // A character with several colliders in the sphere turns up once for each of them; without
        // this check it would hear the alert repeatedly.
        const bool known = std::any_of(hearers.begin(), hearers.end(),
                                       [&](const Hearer& hearer) { return hearer.Object.Get() == character; });
        if (!known) {
            hearers.push_back({character, glm::distance(character->GetTransform().GetPosition(), alert.Position)});
        }
    }
    // Stable, so characters at equal distance keep the order in which the overlap gave them.
    std::stable_sort(hearers.begin(), hearers.end(),
                     [](const Hearer& a, const Hearer& b) { return a.Distance < b.Distance; });
    int told = 0;
    for (const Hearer& hearer : hearers) {
        // Looked up again just before the call; a character gone by now is skipped and not
        // counted.
        if (SceneObject* character = hearer.Object.Get()) {
            DispatchToListeners(*character, [&](CharacterListener& listener) { listener.OnAlert(alert); });
            ++told;
        }
    }
    return told;
}

} // namespace kestrel::platform
