#pragma once
// SearchBlock: a group of nearby search points over one point store — the indices still to check,
// those checked, and the centre of the group. Header-only.

#include "ai/world/SearchPointData.h"

#include <cassert>
#include <glm/geometric.hpp>
#include <vector>

namespace kestrel::ai {

struct SearchBlock {
    SearchPointData* Data = nullptr;
    // Points still to check, and those checked, as indices into Data.
    std::vector<int> Indices;
    std::vector<int> InvestigatedIndices;
    glm::vec3 Center{0.0f};
    glm::vec3 Sum{0.0f};
    int Index = 0;

    [[nodiscard]] int Count() const noexcept { return static_cast<int>(Indices.size()); }
    [[nodiscard]] bool Empty() const noexcept { return Indices.empty(); }
    [[nodiscard]] const SearchPoint& Get(int i) const {
        assert(Data != nullptr && "a block reads points through its store");
        return Data->Points[static_cast<std::size_t>(Indices[static_cast<std::size_t>(i)])];
    }
    // Takes point index in: its position joins the sum, and the centre follows.
    void Add(int index) {
        assert(Data != nullptr && "a block reads points through its store");
        Indices.push_back(index);
        Sum += Data->Points[static_cast<std::size_t>(index)].Position;
        Center = Sum / static_cast<float>(Indices.size());
    }
    // Moves Indices[i] to the checked ones.
    void Investigate(int i) {
        InvestigatedIndices.push_back(Indices[static_cast<std::size_t>(i)]);
        Indices.erase(Indices.begin() + i);
    }
    // point belongs with the block: within middleThreshold of its centre and within threshold of
    // one of its points.
    [[nodiscard]] bool IsClose(const SearchPoint& point, float threshold, float middleThreshold) const {
        if (Data == nullptr || glm::distance(point.Position, Center) >= middleThreshold) {
            return false;
        }
        for (const std::vector<int>* list : {&Indices, &InvestigatedIndices}) {
            for (const int index : *list) {
                if (glm::distance(Data->Points[static_cast<std::size_t>(index)].Position, point.Position) < threshold) {
                    return true;
                }
            }
        }
        return false;
    }
    void Clear() {
        Indices.clear();
        InvestigatedIndices.clear();
        Center = glm::vec3(0.0f);
        Sum = glm::vec3(0.0f);
        Index = 0;
    }
    // Copies everything but the store into other (which keeps its own).
    void WriteTo(SearchBlock& other) const {
        other.Indices.assign(Indices.begin(), Indices.end());
        other.InvestigatedIndices.assign(InvestigatedIndices.begin(), InvestigatedIndices.end());
        other.Center = Center;
        other.Sum = Sum;
        other.Index = Index;
    }
};

} // namespace kestrel::ai
