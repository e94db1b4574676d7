/*
 * Reads one patrol point into a local copy, so that a failed read leaves the caller's point as it
 * was.
 */
#include "platform/kit/Waypoint.h"

namespace kestrel::platform {

bool ReadField(FieldSource& source, Waypoint& out) {
    FieldSource* position = source.Member("Position", true);
    if (position == nullptr) {
        return false;
    }
    Waypoint point;
    bool ok = ReadField(*position, point.Position);
    if (FieldSource* run = source.Member("Run", false)) {
        // The read stands left of && so that it still runs after an earlier field failed.
        ok = ReadField(*run, point.Run) && ok;
    }
    if (FieldSource* pause = source.Member("Pause", false)) {
        ok = ReadField(*pause, point.Pause) && ok;
        if (point.Pause < 0.0f) {
            pause->Error("a pause cannot be negative; 0 is used");
            point.Pause = 0.0f;
        }
    }
    if (ok) {
        out = point;
    }
    return ok;
}

} // namespace kestrel::platform
