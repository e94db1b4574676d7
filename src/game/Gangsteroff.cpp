/*
 * Passes each enable and disable event straight on to Gangster, keeping no state of its own.
 */
#include "game/Gangsteroff.h"

#include "game/detail/SetShown.h"

namespace kestrel::game {

void Gangsteroff::OnEnable() {
    detail::SetShown(Gangster, true);
}

void Gangsteroff::OnDisable() {
    detail::SetShown(Gangster, false);
}

} // namespace kestrel::game
