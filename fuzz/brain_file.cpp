// libFuzzer target for the brain-file reader: any bytes are read, and a brain that reads without
// problems must store and read back without problems (the canonical form is its own fixpoint).
// Build with clang and -DKESTREL_FUZZ=ON; README "Fuzzing" says how to run it.

#include "ai/kit/AIClasses.h"
#include "ai/model/ClassRegistry.h"
#include "ai/storage/BrainFile.h"
#include "ai/storage/ObjectResolver.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (kestrel::ai::RegisterAIClasses(kestrel::ai::ClassRegistry::Instance()), true);
    static_cast<void>(registered);
    kestrel::ai::KeptReferences references;
    kestrel::ai::BrainReadOptions options;
    options.Objects = &references;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    kestrel::ai::BrainReading reading = kestrel::ai::ReadBrain(text, options);
    if (!reading.Problems.empty()) {
        return 0;
    }
    const std::string stored = kestrel::ai::StoreBrain(*reading.Brain, &references);
    kestrel::ai::BrainReading again = kestrel::ai::ReadBrain(stored, options);
    if (!again.Problems.empty() || kestrel::ai::StoreBrain(*again.Brain, &references) != stored) {
        std::abort(); // the writer produced text its own reader refuses or changes
    }
    return 0;
}
