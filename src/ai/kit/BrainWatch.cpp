/*
 * Passes each frame's end on to the catalogue's reload check.
 */
#include "ai/kit/BrainWatch.h"

#include "ai/kit/BrainCatalogue.h"

namespace kestrel::ai {

void BrainWatch::EndFrame() {
    BrainCatalogue::ReloadChanged(*m_engine);
}

} // namespace kestrel::ai
