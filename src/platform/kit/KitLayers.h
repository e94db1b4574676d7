#pragma once
// KitLayers: the physics layers the character kit puts its objects on and the masks its queries
// use. Scene data places objects on these layer numbers.
//
//   0..7   geometry (ground, walls, props) — anything the kit does not claim below
//   8      characters (their capsules)
//   9      covers (the cover volumes, usually triggers)
//   10     view zones (darkness, light and grass trigger volumes)
//   11     grenades

#include "platform/physics/LayerMask.h"

namespace kestrel::platform {

struct KitLayers {
    static constexpr int kCharacterLayer = 8;
    static constexpr int kCoverLayer = 9;
    static constexpr int kViewZoneLayer = 10;
    static constexpr int kGrenadeLayer = 11;

    static constexpr LayerMask kCharacters = LayerBit(kCharacterLayer);
    static constexpr LayerMask kCover = LayerBit(kCoverLayer);
    static constexpr LayerMask kViewZones = LayerBit(kViewZoneLayer);
    static constexpr LayerMask kGrenades = LayerBit(kGrenadeLayer);
    // What blocks sight and bullets besides characters: every layer the kit does not claim.
    static constexpr LayerMask kGeometry = kAllLayers & ~(kCharacters | kCover | kViewZones | kGrenades);
    // What a bullet can hit: geometry and characters.
    static constexpr LayerMask kShootable = kGeometry | kCharacters;
};

} // namespace kestrel::platform
