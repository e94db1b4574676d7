/*
 * Builds a single-tile Detour navigation mesh from triangles and volumes with Recast, stores it in
 * baked files and answers path, point and line queries on it. Build and Load both clear the old
 * mesh first and end in Impl::Adopt, so a failure leaves no mesh behind. Queries first snap their
 * start to the mesh through a filter made from the area mask, and give their negative answer when
 * nothing is found. Although const, they write to the shared Detour query object and scratch
 * buffers, so two of them must not run at once on one NavMesh.
 */
#include "platform/navigation/NavMesh.h"

#include "platform/navigation/TopDownHull.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <glm/geometric.hpp>
#include <vector>

// Contents
//   build helpers (hull, area codes)
//   Impl: the Detour mesh, its query object and scratch buffers
//   building, baked files, queries, drawing

namespace kestrel::platform {

static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "NavMeshPath stores 32-bit polygon references");
static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "corners are handed to Detour as packed floats");

namespace {

// Detour refuses polygons with more corners than DT_VERTS_PER_POLYGON, which is 6, so this cannot
// be raised alone.
constexpr int kMaxVertsPerPoly = 6;
constexpr float kMaxSimplificationError = 1.3f;
// Being counted in cells, the limit grows with the cell size: at 0.3 it is 400 * 0.09 = 36 square
// units.
constexpr float kMergeRegionArea = 20.0f * 20.0f; // cells
constexpr float kDetailSampleDistance = 6.0f;     // cells
constexpr float kDetailSampleMaxError = 1.0f;     // cell heights
constexpr std::uint32_t kFileMagic = 0x56414E4B;  // "KNAV"
constexpr std::uint32_t kFileVersion = 1;
constexpr int kMaxSurfaceVisits = 16;

// Recast area codes: 0 is "not walkable", RC_WALKABLE_AREA (63) the walkable default; an area
// volume with area n writes n + 1 so that area 0 can be marked too.
unsigned char RecastAreaCode(int area) {
    // The clamp keeps the code within 1..16, clear of both 0 and 63: area 2 gives 3, and an area
    // of 20 is treated as 15 and gives 16.
    return static_cast<unsigned char>(std::clamp(area, 0, kNavAreaCount - 1) + 1);
}

int AreaFromRecastCode(unsigned char code) {
    // Two codes lead to area 0: the walkable default 63, and 1, written by a volume that marks
    // area 0 on purpose. Code 5 gives area 4.
    return code == RC_WALKABLE_AREA ? kDefaultNavArea : std::clamp(int{code} - 1, 0, kNavAreaCount - 1);
}

bool IsFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The footprint of a volume seen from above as Recast polygon vertices, with its height range.
struct Footprint {
    std::array<float, 8 * 3> verts{};
    int count = 0;
    float minY = 0.0f;
    float maxY = 0.0f;
};

// Recast's marking call wants a convex outline seen from above, hence the hull. The height range
// comes from all the corners, so a tilted box counts with its full height. A volume without extent
// can give fewer than 3 points, which callers have to check.
Footprint FootprintOf(const NavMeshBuildInput::Volume& volume) {
    const auto corners = NavMeshBuildInput::Corners(volume);
    Footprint result;
    result.minY = FLT_MAX;
    result.maxY = -FLT_MAX;
    for (const glm::vec3& c : corners) {
        result.minY = std::min(result.minY, c.y);
        result.maxY = std::max(result.maxY, c.y);
    }
    std::array<glm::vec3, 8> hull{};
    const std::size_t count = TopDownHull(corners, hull);
    result.count = static_cast<int>(count);
    for (std::size_t i = 0; i < count; ++i) {
        result.verts[i * 3 + 0] = hull[i].x;
        result.verts[i * 3 + 1] = hull[i].y;
        result.verts[i * 3 + 2] = hull[i].z;
    }
    return result;
}

// Owns the intermediate Recast objects, so that each early return in Build frees what exists so
// far; the free functions accept null. A stage freed earlier must have its pointer set to null, or
// it would be freed twice.
struct RecastBuild {
    rcContext context{false};
    rcHeightfield* heightfield = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polyMesh = nullptr;
    rcPolyMeshDetail* detailMesh = nullptr;
    ~RecastBuild() {
        rcFreeHeightField(heightfield);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polyMesh);
        rcFreePolyMeshDetail(detailMesh);
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Impl

struct NavMesh::Impl {
    struct MeshDeleter {
        void operator()(dtNavMesh* built) const { dtFreeNavMesh(built); }
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* built) const { dtFreeNavMeshQuery(built); }
    };

    // The query object points into the mesh. Declared after it, it is destroyed before it, and
    // Clear and Adopt keep the same order.
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    // Overwritten by HasCompletePath and, for its polygon list, by IsStraightLineBlocked; nothing
    // in it lasts beyond one call.
    mutable NavMeshPath scratch;
    mutable std::array<dtPolyRef, kMaxSurfaceVisits> visited{};
    std::size_t polygonCount = 0;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};

    // Takes a Detour tile blob (allocated with dtAlloc) and owns it from then on.
    Status Adopt(unsigned char* data, int size) {
        std::unique_ptr<dtNavMesh, MeshDeleter> fresh(dtAllocNavMesh());
        if (!fresh || dtStatusFailed(fresh->init(data, size, DT_TILE_FREE_DATA))) {
            // A failed init has not taken the blob over, so it is freed here. After a successful
            // init the mesh frees it, because of DT_TILE_FREE_DATA, and the later error returns
            // must not.
            dtFree(data);
            return Status::Error("navigation mesh data rejected by Detour");
        }
        // The cast picks the const overload of getTile, as Detour keeps the other one private.
        // Tile 0 is the only tile in a mesh made from a single blob.
        const dtMeshTile* tile = static_cast<const dtNavMesh&>(*fresh).getTile(0);
        if (tile == nullptr || tile->header == nullptr) {
            return Status::Error("navigation mesh data has no tile");
        }
        std::unique_ptr<dtNavMeshQuery, QueryDeleter> freshQuery(dtAllocNavMeshQuery());
        // Search nodes follow the polygon count, within limits: 500 polygons get 2048 nodes, 5000
        // get 5000. Detour refuses more than 65535, the range of its 16-bit node index.
        const int nodes = std::clamp(tile->header->polyCount, 2048, 65535);
        if (!freshQuery || dtStatusFailed(freshQuery->init(fresh.get(), nodes))) {
            return Status::Error("navigation query could not be created");
        }
        polygonCount = static_cast<std::size_t>(tile->header->polyCount);
        boundsMin = {tile->header->bmin[0], tile->header->bmin[1], tile->header->bmin[2]};
        boundsMax = {tile->header->bmax[0], tile->header->bmax[1], tile->header->bmax[2]};
        // Both new objects exist before either member changes, and the old query goes before the
        // mesh it points into.
        query = std::move(freshQuery);
        mesh = std::move(fresh);
        return Status::Ok();
    }

    [[nodiscard]] static dtQueryFilter FilterFor(NavAreaMask areaMask) {
        dtQueryFilter filter;
        // Polygon flags have 16 bits, one for each area, so the higher mask bits are dropped. Mask
        // 5 lets areas 0 and 2 pass; mask 0 matches no polygon, so every search with it finds
        // nothing.
        filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xFFFFu));
        filter.setExcludeFlags(0);
        return filter;
    }

    // The polygon and point of the mesh nearest to position within the half extents; ref 0 when
    // there is none (Detour succeeds with ref 0 when nothing is in range).
    dtPolyRef Nearest(glm::vec3 position, glm::vec3 halfExtents, const dtQueryFilter& filter, glm::vec3& point) const {
        // The path, point and line queries rely on this test: on an unbuilt mesh they get ref 0
        // here and return before they touch the null query. Positions that are not finite are kept
        // from Detour in the same way.
        if (!query || !IsFinite(position)) {
            return 0;
        }
        dtPolyRef ref = 0;
        if (dtStatusFailed(query->findNearestPoly(&position.x, &halfExtents.x, &filter, &ref, &point.x))) {
            return 0;
        }
        return ref;
    }

    dtPolyRef NearestEndpoint(glm::vec3 position, const dtQueryFilter& filter, glm::vec3& point) const {
        return Nearest(position, {kEndpointSearchHorizontal, kEndpointSearchVertical, kEndpointSearchHorizontal},
                       filter, point);
    }
};

// ---------------------------------------------------------------------------------------------
// Building

NavMesh::NavMesh() : m_impl(std::make_unique<Impl>()) {}

NavMesh::~NavMesh() = default;

std::uint64_t NavMesh::HashOf(const NavMeshBuildInput& input, const NavMeshSettings& settings) noexcept {
    // FNV-1a over the raw numbers: any change of geometry or settings changes the hash.
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash = (hash ^ bytes[i]) * 1099511628211ull;
        }
    };
    mix(input.vertices.data(), input.vertices.size() * sizeof(glm::vec3));
    mix(input.indices.data(), input.indices.size() * sizeof(int));
    for (const auto* volumes : {&input.solids, &input.areas}) {
        const std::size_t count = volumes->size();
        // Mixing in the count separates the two lists: one solid and no area hashes as 1, volume,
        // 0, while one area and no solid hashes as 0, 1, volume.
        mix(&count, sizeof count);
        for (const NavMeshBuildInput::Volume& volume : *volumes) {
            // The members are copied into plain floats so that padding bytes in the struct, whose
            // values are unspecified, cannot change the hash. A new member that affects the mesh
            // has to be added here, or its changes would go unnoticed.
            const float numbers[] = {volume.center.x,
                                     volume.center.y,
                                     volume.center.z,
                                     volume.halfExtents.x,
                                     volume.halfExtents.y,
                                     volume.halfExtents.z,
                                     volume.rotation.w,
                                     volume.rotation.x,
                                     volume.rotation.y,
                                     volume.rotation.z,
                                     static_cast<float>(volume.area),
                                     volume.cutTop ? 1.0f : 0.0f};
            mix(numbers, sizeof numbers);
        }
    }
    const float numbers[] = {settings.cellSize,      settings.cellHeight,   settings.walkableSlope,
                             settings.walkableClimb, settings.agentRadius,  settings.agentHeight,
                             settings.minRegionArea, settings.maxEdgeLength};
    mix(numbers, sizeof numbers);
    return hash;
}

void NavMesh::Clear() noexcept {
    m_sourceHash = 0;
    m_impl->query.reset();
    m_impl->mesh.reset();
    m_impl->polygonCount = 0;
    m_impl->boundsMin = m_impl->boundsMax = glm::vec3(0.0f);
}

bool NavMesh::IsBuilt() const noexcept {
    return m_impl->mesh != nullptr;
}

Status NavMesh::Build(const NavMeshBuildInput& input, const NavMeshSettings& settings) {
    // Clearing before the checks means that a refused input also removes the previous mesh and
    // sets the source hash to 0.
    Clear();
    m_settings = settings;
    const int vertexCount = static_cast<int>(input.vertices.size());
    const int triangleCount = static_cast<int>(input.indices.size() / 3);
    if (vertexCount < 3 || triangleCount < 1) {
        return Status::Error("no geometry to build a navigation mesh from");
    }
    // The indices go to Recast as raw array offsets, so one outside the list would read foreign
    // memory.
    for (int index : input.indices) {
        if (index < 0 || index >= vertexCount) {
            return Status::Error("a triangle index is outside the vertex list");
        }
    }
    // Written as negated comparisons so that NaN, for which every comparison is false, is refused
    // too.
    if (!(settings.cellSize > 0.0f) || !(settings.cellHeight > 0.0f) || !(settings.agentHeight > 0.0f) ||
        !(settings.agentRadius >= 0.0f) || !(settings.walkableClimb >= 0.0f)) {
        return Status::Error("cell sizes and agent height must be positive, radius and climb not negative");
    }
    const float* vertices = &input.vertices[0].x;
    const int* triangles = input.indices.data();

    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = std::clamp(settings.walkableSlope, 0.0f, 90.0f);
    // Height and radius round up and climb rounds down, so the grid never promises the agent more
    // room or reach than asked. With cells 0.3 wide and 0.2 high, height 1.7 becomes 9 cells,
    // climb 0.5 becomes 2 and radius 0.5 becomes 2.
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.walkableClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    // A length below one cell becomes 0, which turns the splitting of long edges off in Recast.
    config.maxEdgeLen = static_cast<int>(settings.maxEdgeLength / config.cs);
    config.maxSimplificationError = kMaxSimplificationError;
    // Converted from world area to cells: 2 square units at cell size 0.3 are 2 / 0.09, cut to 22
    // cells.
    config.minRegionArea = static_cast<int>(settings.minRegionArea / (config.cs * config.cs));
    config.mergeRegionArea = static_cast<int>(kMergeRegionArea);
    config.maxVertsPerPoly = kMaxVertsPerPoly;
    config.detailSampleDist = kDetailSampleDistance * config.cs;
    config.detailSampleMaxError = kDetailSampleMaxError * config.ch;
    // The bounds come from the triangles alone, so solids and area volumes have no effect outside
    // them.
    rcCalcBounds(vertices, vertexCount, config.bmin, config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

    RecastBuild build;
    rcContext* ctx = &build.context;
    build.heightfield = rcAllocHeightfield();
    if (build.heightfield == nullptr || !rcCreateHeightfield(ctx, *build.heightfield, config.width, config.height,
                                                             config.bmin, config.bmax, config.cs, config.ch)) {
        return Status::Error("heightfield could not be created (geometry too large for the cell size?)");
    }
    // Recast writes only the triangles that are flat enough, so the rest have to start as not
    // walkable. Steep ones are still rasterised and stand as obstacles.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(ctx, config.walkableSlopeAngle, vertices, vertexCount, triangles, triangleCount,
                            areas.data());
    if (!rcRasterizeTriangles(ctx, vertices, vertexCount, triangles, areas.data(), triangleCount, *build.heightfield,
                              config.walkableClimb)) {
        return Status::Error("triangles could not be rasterised");
    }
    // The order matters: the first filter makes low obstacles within climbing height walkable
    // again, and would undo the ledge filter if it ran after it. The last one drops spans without
    // headroom for the agent.
    rcFilterLowHangingWalkableObstacles(ctx, config.walkableClimb, *build.heightfield);
    rcFilterLedgeSpans(ctx, config.walkableHeight, config.walkableClimb, *build.heightfield);
    rcFilterWalkableLowHeightSpans(ctx, config.walkableHeight, *build.heightfield);

    build.compact = rcAllocCompactHeightfield();
    if (build.compact == nullptr || !rcBuildCompactHeightfield(ctx, config.walkableHeight, config.walkableClimb,
                                                               *build.heightfield, *build.compact)) {
        return Status::Error("compact heightfield could not be built");
    }
    // The compact form replaces the heightfield from here on, so its memory is released before the
    // later stages allocate theirs.
    rcFreeHeightField(build.heightfield);
    build.heightfield = nullptr;

    // Solids before erosion, so the agent radius is kept from what they cut as from any wall. A
    // cut top reaches a little above the roof so the roof's own spans are inside; a kept top
    // stops a step below it, so only floors inside the solid go.
    for (const auto& solid : input.solids) {
        const Footprint footprint = FootprintOf(solid);
        // With cell height 0.2, climb 0.4 and a roof at 3.0, a cut top reaches 3.4 and a kept top
        // ends at 2.4. A kept-top solid no taller than climb plus one cell, here 0.6, yields a top
        // at or below its base and is skipped by the next test.
        const float top =
            solid.cutTop ? footprint.maxY + 2.0f * config.ch : footprint.maxY - settings.walkableClimb - config.ch;
        if (footprint.count >= 3 && top > footprint.minY) {
            rcMarkConvexPolyArea(ctx, footprint.verts.data(), footprint.count, footprint.minY, top, RC_NULL_AREA,
                                 *build.compact);
        }
    }
    // Runs after the solids because Recast leaves spans that are not walkable alone, so an area
    // volume cannot reopen what a solid has cut. Where volumes overlap, the later one in the list
    // wins.
    for (const auto& volume : input.areas) {
        const Footprint footprint = FootprintOf(volume);
        if (footprint.count >= 3) {
            rcMarkConvexPolyArea(ctx, footprint.verts.data(), footprint.count, footprint.minY, footprint.maxY,
                                 RecastAreaCode(volume.area), *build.compact);
        }
    }
    // Each step needs the result of the one before, and || stops at the first failure. Erosion
    // takes the agent radius off the borders, so that afterwards the agent can be treated as a
    // point. The border size is 0 because there are no neighbouring tiles.
    if (!rcErodeWalkableArea(ctx, config.walkableRadius, *build.compact) ||
        !rcBuildDistanceField(ctx, *build.compact) ||
        !rcBuildRegions(ctx, *build.compact, 0, config.minRegionArea, config.mergeRegionArea)) {
        return Status::Error("walkable regions could not be built");
    }
    build.contours = rcAllocContourSet();
    if (build.contours == nullptr ||
        !rcBuildContours(ctx, *build.compact, config.maxSimplificationError, config.maxEdgeLen, *build.contours)) {
        return Status::Error("region contours could not be built");
    }
    build.polyMesh = rcAllocPolyMesh();
    if (build.polyMesh == nullptr || !rcBuildPolyMesh(ctx, *build.contours, config.maxVertsPerPoly, *build.polyMesh)) {
        return Status::Error("polygon mesh could not be built");
    }
    build.detailMesh = rcAllocPolyMeshDetail();
    if (build.detailMesh == nullptr ||
        !rcBuildPolyMeshDetail(ctx, *build.polyMesh, *build.compact, config.detailSampleDist,
                               config.detailSampleMaxError, *build.detailMesh)) {
        return Status::Error("detail mesh could not be built");
    }
    rcPolyMesh& polyMesh = *build.polyMesh;
    if (polyMesh.npolys == 0) {
        return Status::Error("the geometry has no walkable surface for this agent");
    }
    // Detour's default filter passes a polygon only when its flags meet the include mask, so
    // every polygon carries the bit of its area.
    for (int i = 0; i < polyMesh.npolys; ++i) {
        // Recast code 3 becomes area 2 and flag 4. The highest area, 15, gives the last bit that
        // fits the 16-bit flags.
        const int area = AreaFromRecastCode(polyMesh.areas[i]);
        polyMesh.areas[i] = static_cast<unsigned char>(area);
        polyMesh.flags[i] = static_cast<unsigned short>(1u << area);
    }

    // The vertices are still in grid units, which is why Detour also gets the origin and the cell
    // sizes. The agent's measures, by contrast, are given here in world units, not in the cell
    // counts of config.
    dtNavMeshCreateParams params{};
    params.verts = polyMesh.verts;
    params.vertCount = polyMesh.nverts;
    params.polys = polyMesh.polys;
    params.polyAreas = polyMesh.areas;
    params.polyFlags = polyMesh.flags;
    params.polyCount = polyMesh.npolys;
    params.nvp = polyMesh.nvp;
    params.detailMeshes = build.detailMesh->meshes;
    params.detailVerts = build.detailMesh->verts;
    params.detailVertsCount = build.detailMesh->nverts;
    params.detailTris = build.detailMesh->tris;
    params.detailTriCount = build.detailMesh->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.walkableClimb;
    rcVcopy(params.bmin, polyMesh.bmin);
    rcVcopy(params.bmax, polyMesh.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        return Status::Error("Detour rejected the polygon mesh (too many vertices for one tile?)");
    }
    // Adopt owns the blob even when it fails, so it must not be freed here.
    if (Status adopted = m_impl->Adopt(data, size); !adopted) {
        return adopted;
    }
    m_sourceHash = HashOf(input, settings);
    return Status::Ok();
}

// ---------------------------------------------------------------------------------------------
// Baked files: magic, version, settings, then Detour's tile blob (same machine family only).

namespace {

// Written and read as raw memory, padding included. Any change to its members or to
// NavMeshSettings alters the layout and needs a new kFileVersion, or old files would be misread.
struct FileHeader {
    std::uint32_t magic = kFileMagic;
    std::uint32_t version = kFileVersion;
    NavMeshSettings settings;
    std::uint32_t dataSize = 0;
    std::uint64_t sourceHash = 0;
};

} // namespace

Status NavMesh::Save(const std::string& path) const {
    if (!IsBuilt()) {
        return Status::Error("no navigation mesh to save");
    }
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(*m_impl->mesh).getTile(0);
    FileHeader header;
    header.settings = m_settings;
    header.dataSize = static_cast<std::uint32_t>(tile->dataSize);
    header.sourceHash = m_sourceHash;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(&header), sizeof header);
    file.write(reinterpret_cast<const char*>(tile->data), tile->dataSize);
    // A stream keeps its failed state, so this one test covers the opening and both writes. A
    // failure may leave a partial file in place of the old one.
    if (!file) {
        return Status::Error("the navigation mesh file could not be written");
    }
    return Status::Ok();
}

Status NavMesh::Load(const std::string& path) {
    Clear();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Status::Error("the navigation mesh file could not be opened");
    }
    FileHeader header;
    file.read(reinterpret_cast<char*>(&header), sizeof header);
    // The size is checked before it is used: the upper limit of 2^30 bytes bounds the allocation
    // and keeps the later cast to int in range.
    if (!file || header.magic != kFileMagic || header.version != kFileVersion || header.dataSize == 0 ||
        header.dataSize > (1u << 30)) {
        return Status::Error("not a navigation mesh file of this version");
    }
    auto* data = static_cast<unsigned char*>(dtAlloc(header.dataSize, DT_ALLOC_PERM));
    if (data == nullptr) {
        return Status::Error("out of memory reading the navigation mesh");
    }
    file.read(reinterpret_cast<char*>(data), header.dataSize);
    if (!file) {
        // Until Adopt is called the buffer belongs to this function, and it needs dtFree because
        // it came from dtAlloc.
        dtFree(data);
        return Status::Error("the navigation mesh file is truncated");
    }
    m_settings = header.settings;
    if (Status adopted = m_impl->Adopt(data, static_cast<int>(header.dataSize)); !adopted) {
        return adopted;
    }
    // This is the hash of the input the mesh was built from, not of the bytes in the file.
    m_sourceHash = header.sourceHash;
    return Status::Ok();
}

// ---------------------------------------------------------------------------------------------
// Queries

bool NavMesh::CalculatePath(glm::vec3 source, glm::vec3 target, NavAreaMask areaMask, NavMeshPath& path) const {
    // Cleared first so that a failure does not leave an old route in path. A partial route also
    // returns false, yet fills in its corners and PathPartial, so callers that accept one have to
    // look at the status.
    path.Clear();
    const dtQueryFilter filter = Impl::FilterFor(areaMask);
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
    const dtPolyRef startRef = m_impl->NearestEndpoint(source, filter, start);
    const dtPolyRef endRef = m_impl->NearestEndpoint(target, filter, end);
    if (startRef == 0 || endRef == 0) {
        return false;
    }
    int polygonCount = 0;
    const dtStatus status = m_impl->query->findPath(startRef, endRef, &start.x, &end.x, &filter, path.m_polygons.data(),
                                                    &polygonCount, static_cast<int>(path.m_polygons.size()));
    if (dtStatusFailed(status) || polygonCount == 0) {
        return false;
    }
    const dtPolyRef last = path.m_polygons[static_cast<std::size_t>(polygonCount - 1)];
    // The last polygon is compared as well, since a route longer than the polygon buffer is cut
    // off before the target.
    const bool complete = last == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
    if (!complete) {
        // Detour ends a partial path at the polygon nearest to the target; the corners must stop
        // on that polygon, not at the unreachable target.
        glm::vec3 clamped = end;
        // Starts from the requested target, so the route ends at the point of the last polygon
        // that lies closest to it. If the call fails, end keeps the snapped target.
        if (dtStatusSucceed(m_impl->query->closestPointOnPoly(last, &target.x, &clamped.x, nullptr))) {
            end = clamped;
        }
    }
    int cornerCount = 0;
    const dtStatus straight =
        m_impl->query->findStraightPath(&start.x, &end.x, path.m_polygons.data(), polygonCount, &path.m_corners[0].x,
                                        nullptr, nullptr, &cornerCount, static_cast<int>(path.m_corners.size()), 0);
    if (dtStatusFailed(straight) || cornerCount == 0) {
        return false;
    }
    path.m_cornerCount = static_cast<std::size_t>(cornerCount);
    path.m_status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return complete;
}

bool NavMesh::HasCompletePath(glm::vec3 source, glm::vec3 target, NavAreaMask areaMask) const {
    return CalculatePath(source, target, areaMask, m_impl->scratch);
}

std::optional<glm::vec3> NavMesh::ClosestPoint(glm::vec3 position, float maxDistance, NavAreaMask areaMask) const {
    // The negated comparison also refuses NaN. A distance of 0 is allowed and accepts only a point
    // exactly on the mesh.
    if (!(maxDistance >= 0.0f) || !std::isfinite(maxDistance)) {
        return std::nullopt;
    }
    const dtQueryFilter filter = Impl::FilterFor(areaMask);
    glm::vec3 point{0.0f};
    // The search box holds the sphere; the distance test then trims it to the sphere.
    if (m_impl->Nearest(position, glm::vec3(maxDistance), filter, point) == 0 ||
        glm::distance(point, position) > maxDistance) {
        return std::nullopt;
    }
    return point;
}

// Doubt counts as blocked: a target that is not finite, a start away from the mesh or a failed ray
// all answer true.
bool NavMesh::IsStraightLineBlocked(glm::vec3 from, glm::vec3 to, NavAreaMask areaMask) const {
    if (!IsFinite(to)) {
        return true;
    }
    const dtQueryFilter filter = Impl::FilterFor(areaMask);
    glm::vec3 start{0.0f};
    const dtPolyRef startRef = m_impl->NearestEndpoint(from, filter, start);
    if (startRef == 0) {
        return true;
    }
    float t = 0.0f;
    glm::vec3 normal{0.0f};
    int visitedCount = 0;
    // Detour casts this ray along the surface and ignores the height of the end point, so a clear
    // answer does not prove that a target on another floor is reached. The visited polygons are
    // not used; scratch just gives them room.
    const dtStatus status =
        m_impl->query->raycast(startRef, &start.x, &to.x, &filter, &t, &normal.x, m_impl->scratch.m_polygons.data(),
                               &visitedCount, static_cast<int>(m_impl->scratch.m_polygons.size()));
    if (dtStatusFailed(status)) {
        return true;
    }
    // Detour answers FLT_MAX when the line ends inside the mesh, else the fraction of the hit.
    return t <= 1.0f;
}

std::optional<glm::vec3> NavMesh::MoveAlongSurface(glm::vec3 from, glm::vec3 to, NavAreaMask areaMask) const {
    if (!IsFinite(to)) {
        return std::nullopt;
    }
    const dtQueryFilter filter = Impl::FilterFor(areaMask);
    glm::vec3 start{0.0f};
    const dtPolyRef startRef = m_impl->NearestEndpoint(from, filter, start);
    if (startRef == 0) {
        return std::nullopt;
    }
    glm::vec3 result{0.0f};
    int visitedCount = 0;
    // Detour slides the move along the mesh borders instead of leaving the surface, so the result
    // may lie short of or beside the wanted point. Its search is local and meant for short steps.
    if (dtStatusFailed(m_impl->query->moveAlongSurface(startRef, &start.x, &to.x, &filter, &result.x,
                                                       m_impl->visited.data(), &visitedCount, kMaxSurfaceVisits)) ||
        visitedCount == 0) {
        return std::nullopt;
    }
    float height = result.y;
    // The slide does not fit the height to the surface, so it is looked up on the last visited
    // polygon, where the move ended. If the lookup fails, the unfitted height stays.
    if (dtStatusSucceed(m_impl->query->getPolyHeight(m_impl->visited[static_cast<std::size_t>(visitedCount - 1)],
                                                     &result.x, &height))) {
        result.y = height;
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// Drawing

std::size_t NavMesh::PolygonCount() const noexcept {
    return m_impl->polygonCount;
}
glm::vec3 NavMesh::BoundsMin() const noexcept {
    return m_impl->boundsMin;
}
glm::vec3 NavMesh::BoundsMax() const noexcept {
    return m_impl->boundsMax;
}

// The span shows a buffer that is refilled for the next polygon, so a visitor that wants to keep
// the corners has to copy them. An unbuilt mesh gives no calls.
void NavMesh::ForEachPolygon(const std::function<void(std::span<const glm::vec3>, int)>& visit) const {
    if (!IsBuilt()) {
        return;
    }
    const dtNavMesh& mesh = *m_impl->mesh;
    std::array<glm::vec3, DT_VERTS_PER_POLYGON> corners{};
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (tile == nullptr || tile->header == nullptr) {
            continue;
        }
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Off-mesh connections are links between two points and have no surface to draw.
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
                continue;
            }
            for (int v = 0; v < poly.vertCount; ++v) {
                // Vertices are packed as three floats each, so index 4 starts at float 12.
                const float* vertex = &tile->verts[poly.verts[v] * 3];
                corners[static_cast<std::size_t>(v)] = {vertex[0], vertex[1], vertex[2]};
            }
            visit(std::span<const glm::vec3>(corners.data(), poly.vertCount), poly.getArea());
        }
    }
}

} // namespace kestrel::platform
