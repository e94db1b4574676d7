#pragma once
// CoverBrains: the reference brains of the cover scenario, built in code until brains are stored
// as files. "Cover fighter": on a new target it takes cover against it; "Flanker": it goes around
// the target's cover first, then takes cover. Both search for a target they lose, point by point,
// and say what they do in the log ("<name> noticed <target>", "<name> flanked <target>", "<name>
// took cover", "<name> found no cover", "<name> lost <target>", "<name> searched the area",
// "<name> found <target>").

#include "ai/model/Brain.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace kestrel::ai {

class CoverBrains {
public:
    static constexpr std::string_view kCoverFighter = "Cover fighter";
    static constexpr std::string_view kFlanker = "Flanker";

    CoverBrains() = delete;

    // Adds both brains under their names.
    static void AddTo(std::map<std::string, std::shared_ptr<const ai::Brain>, std::less<>>& brains);
};

} // namespace kestrel::ai
