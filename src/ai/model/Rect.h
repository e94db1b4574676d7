#pragma once
// An editor rectangle (x, y, width, height). Carried and stored with brain data; the game never reads it.

namespace kestrel::ai {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

} // namespace kestrel::ai
