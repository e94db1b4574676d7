#pragma once
// SearchPointFile: the level's search points as baked beside its navigation mesh, so that a scene
// load reads them instead of generating them. A binary file, in the byte order of the machine that
// baked it (like the baked mesh):
//
//   "KSRP", version (u32), source hash (u64), point count (u32), then per point: Position,
//   Normal, ApproachPosition (3 × f32 each), Visibility (f32), Left, Right (i32), HasNormal,
//   RequiresReaching (u8 each), two zero bytes.
//
// The source hash is the generator's hash of what the points were made from
// (SearchPointGenerator::SourceHash): a file whose hash differs from the scene's is out of date.
// Reading checks every field (finite vectors, a positive Visibility, neighbours -1 or another
// point's index, flags 0 or 1) and names the file, the point and the field of the first fault.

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
    static constexpr std::uint32_t kVersion = 1;
    static constexpr std::size_t kHeaderSize = 20;
    static constexpr std::size_t kPointSize = 52;

    SearchPointFile() = delete;

    // The bytes of a baked file (the same points give the same bytes).
    [[nodiscard]] static std::string Format(std::uint64_t sourceHash, std::span<const SearchPoint> points);
    [[nodiscard]] static platform::Status Write(const std::filesystem::path& path, std::uint64_t sourceHash,
                                                std::span<const SearchPoint> points);
    // The points of a baked file's bytes; errors start with name.
    [[nodiscard]] static platform::Result<BakedSearchPoints> Parse(std::string_view bytes, std::string_view name);
    // Parse on the file at path (errors name it by name).
    [[nodiscard]] static platform::Result<BakedSearchPoints> Read(const std::filesystem::path& path,
                                                                  std::string_view name);
    // The baked file that goes with a baked navigation mesh: "navmesh/GamePlay.navmesh" gives
    // "navmesh/GamePlay.searchpoints".
    [[nodiscard]] static std::string BesideNavMesh(std::string_view navMeshFile);
};

} // namespace kestrel::ai::kit
