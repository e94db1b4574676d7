// libFuzzer target for the scenario language: any bytes are run as a scenario against an engine
// with the platform's components; every line runs or stops the run with a message. Lines that ask
// for long waits are cut down first, so one input cannot run for minutes.

#include "app/ScenarioRunner.h"
#include "platform/components/PlatformComponents.h"
#include "platform/core/Engine.h"

#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // Numbers of more than three digits would make a frames or wait line run long: cut them.
    std::string bounded;
    int digits = 0;
    for (const char c : text) {
        digits = c >= '0' && c <= '9' ? digits + 1 : 0;
        if (digits <= 3) {
            bounded += c;
        }
    }
    kestrel::platform::EngineSettings settings;
    kestrel::platform::Engine engine(settings);
    engine.GetLog().SetEchoToStderr(false);
    kestrel::platform::RegisterPlatformComponents(engine.GetRegistry());
    kestrel::app::ScenarioRunner runner(engine);
    static_cast<void>(runner.Run(bounded, "fuzz.scenario"));
    return 0;
}
