#pragma once
// The player's spawn point of one mission: a record in the mission controller's list, one per
// mission index.

#include "platform/core/FieldCodec.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

namespace kestrel::game {

struct PlayerPositions {
    platform::Ref<platform::SceneObject> p_transform;
};

// Scene data: {"p_transform": "Path/To/Spawn"}.
bool ReadField(platform::FieldSource& source, PlayerPositions& out);
void RemapField(PlayerPositions& value, const platform::RefRemap& remap);

} // namespace kestrel::game
