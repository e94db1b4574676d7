#pragma once
// BrainWatch: reloading brains while the game runs (--watch-brains). At the end of every frame it
// has the catalogue read again the brain files that changed on disk, so hosts set up again with
// the new brain from the next frame on.

#include "platform/core/EngineSystem.h"

namespace kestrel::platform {
class Engine;
}

namespace kestrel::ai {

class BrainWatch final : public platform::EngineSystem {
public:
    explicit BrainWatch(platform::Engine& engine) : m_engine(&engine) {}

    void EndFrame() override;

private:
    platform::Engine* m_engine;
};

} // namespace kestrel::ai
