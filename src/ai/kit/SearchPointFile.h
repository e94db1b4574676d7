#pragma once
// SearchPointFile: the level's search points as baked beside its navigation mesh, so that a scene
// load reads them instead of generating them. A JSON text, one point a line:
//
//   {"Version": 1, "SourceHash": "<16 hex digits>", "Points": [
//   {"Position": [x, y, z], "Normal": [x, y, z], "ApproachPosition": [x, y, z], "HasNormal": true,
//    "Visibility": 9999999, "Left": -1, "Right": 1, "RequiresReaching": false},
//   ...]}
//
// SourceHash is the generator's hash of what the points were made from
// (SearchPointGenerator::SourceHash): a file whose hash differs from the scene's is out of date.
// Reading checks every field (three finite numbers a vector, a positive Visibility, neighbours -1
// or another point's index) and names the file, the point and the field of the first fault.

#include "ai/world/SearchPoint.h"
#include "platform/core/Status.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::ai::kit {

struct BakedSearchPoints {
    std::uint64_t SourceHash = 0;
    std::vector<SearchPoint> Points;
};

class SearchPointFile {
public:
    static constexpr int kVersion = 1;

    SearchPointFile() = delete;

    // The text of a baked file (the same points give the same text).
    [[nodiscard]] static std::string Format(std::uint64_t sourceHash, std::span<const SearchPoint> points);
    [[nodiscard]] static platform::Status Write(const std::filesystem::path& path, std::uint64_t sourceHash,
                                                std::span<const SearchPoint> points);
    // The points of a baked file's text; errors start with name.
    [[nodiscard]] static platform::Result<BakedSearchPoints> Parse(std::string_view text, std::string_view name);
    // Parse on the file at path (errors name it by name).
    [[nodiscard]] static platform::Result<BakedSearchPoints> Read(const std::filesystem::path& path,
                                                                  std::string_view name);
    // The baked file that goes with a baked navigation mesh: "navmesh/GamePlay.navmesh" gives
    // "navmesh/GamePlay.searchpoints.json".
    [[nodiscard]] static std::string BesideNavMesh(std::string_view navMeshFile);
};

} // namespace kestrel::ai::kit
