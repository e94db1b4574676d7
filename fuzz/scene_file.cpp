// libFuzzer target for scene files: any bytes as the only scene of the build list are loaded by
// the engine with every platform component registered; the load fails with an error or builds the
// scene, and the next load replaces it. Templates are read by the same object reader.

#include "FuzzFolder.h"
#include "platform/components/PlatformComponents.h"
#include "platform/core/Engine.h"
#include "platform/scenes/JsonSceneSource.h"

#include <cstdlib>
#include <memory>

namespace {

struct Game {
    kestrel::fuzz::FuzzFolder folder;
    std::unique_ptr<kestrel::platform::Engine> engine;

    Game() {
        folder.Write("scenes/build.json", R"({ "scenes": ["Empty", "Fuzz"] })");
        folder.Write("scenes/Empty.json", R"({ "objects": [] })");
        folder.Write("scenes/Fuzz.json", R"({ "objects": [] })");
        kestrel::platform::EngineSettings settings;
        settings.AssetsDir = folder.Path();
        engine = std::make_unique<kestrel::platform::Engine>(settings);
        engine->GetLog().SetEchoToStderr(false);
        kestrel::platform::RegisterPlatformComponents(engine->GetRegistry());
        auto source = kestrel::platform::JsonSceneSource::Open(folder.Path());
        if (!source) {
            std::abort();
        }
        engine->SetSceneSource(std::move(source).Value());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Game game;
    game.folder.Write("scenes/Fuzz.json", data, size);
    static_cast<void>(game.engine->LoadScene("Fuzz"));
    game.engine->Settle();
    game.engine->Step();
    static_cast<void>(game.engine->LoadScene("Empty"));
    game.engine->Settle();
    game.engine->GetLog().Clear();
    return 0;
}
