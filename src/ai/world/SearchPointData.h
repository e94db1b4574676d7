#pragma once
// SearchPointData: an indexed store of search points (the kit's generated ones, or a character's own
// copy). Header-only.

#include "ai/world/SearchPoint.h"

#include <vector>

namespace kestrel::ai {

struct SearchPointData {
    std::vector<SearchPoint> Points;

    // Appends point; returns its index.
    int Add(const SearchPoint& point) {
        Points.push_back(point);
        return static_cast<int>(Points.size()) - 1;
    }
    void Clear() { Points.clear(); }
    // Copies every point into other (reusing its storage).
    void WriteTo(SearchPointData& other) const { other.Points.assign(Points.begin(), Points.end()); }
};

} // namespace kestrel::ai
