/*
 * Reads and remaps one spawn record; ReadField returns false, leaving the record untouched, when
 * p_transform is absent, otherwise the nested read's result.
 */
#include "game/PlayerPositions.h"

namespace kestrel::game {

bool ReadField(platform::FieldSource& source, PlayerPositions& out) {
    platform::FieldSource* transform = source.Member("p_transform", true);
    if (transform == nullptr) {
        return false;
    }
    return platform::ReadField(*transform, out.p_transform);
}

void RemapField(PlayerPositions& value, const platform::RefRemap& remap) {
    platform::RemapField(value.p_transform, remap);
}

} // namespace kestrel::game
