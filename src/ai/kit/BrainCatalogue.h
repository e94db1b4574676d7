#pragma once
// BrainCatalogue: the brains scene data can name (AIController's "Brain").
//
// A name ending in ".json" is a brain file, an asset path below the assets folder
// ("brains/Sentry.json"). It is read on first use and shared: every host naming the file runs the
// same Brain. With reloading on (--watch-brains), files that changed on disk are read again at
// the end of a frame; a good file replaces the shared brain (hosts pick it up on their next
// frame), a bad one keeps the old brain running and logs one error naming the file.
//
// Any other name is a brain built in code (CodeBuilt below): the way to author a brain until it
// is written to a file with `kestrel-brain store NAME -o FILE`.
//
// Process-wide; main thread only.

#include "ai/model/Brain.h"
#include "platform/core/Status.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::platform {
class Engine;
}

namespace kestrel::ai {

class BrainCatalogue {
public:
    // The reference brain that takes, keeps and reports targets with every reaction on, turns to
    // its target, and logs "<name> noticed <target>" for each new target and "<name> was told
    // about <target> by a friend" for each friend's report.
    static constexpr std::string_view kSentry = "brains/Sentry.json";
    // A reference brain that notices only what it is told: no target search, no sound reactions.
    static constexpr std::string_view kBystander = "brains/Bystander.json";

    // The brain of that name; an error naming the file and its first problem (or the unknown
    // name) when there is none. A failed file is not read again until it changes.
    [[nodiscard]] static platform::Result<std::shared_ptr<const ai::Brain>> Find(platform::Engine& engine,
                                                                                 std::string_view name);
    // Reads again every brain file that changed on disk since it was read (see above).
    static void ReloadChanged(platform::Engine& engine);
    // Counts replacements; a host that saw another count asks for its brain again.
    [[nodiscard]] static std::uint64_t Generation() noexcept;

    // The names of the brains built in code, and a fresh copy of one (none for another name).
    [[nodiscard]] static std::vector<std::string> CodeBuiltNames();
    [[nodiscard]] static std::unique_ptr<ai::Brain> CodeBuilt(std::string_view name);
};

} // namespace kestrel::ai
