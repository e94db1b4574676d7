#pragma once
// The mission index shared by the menus and the mission scene: the 0-based number of the mission
// to play (0 to 9). It lives for the whole process and survives scene changes, and is never
// stored: every launch starts at kStartIndex. Written by the mission selection (a mission chosen)
// and by the mission controller (Next); read by every component that behaves per mission.

namespace kestrel::game {

class LevelManges {
public:
    static constexpr int kStartIndex = 4;

    LevelManges() = delete;

    static inline int LevelindexS = kStartIndex;
};

} // namespace kestrel::game
