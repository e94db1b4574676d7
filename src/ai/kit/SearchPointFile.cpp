/*
 * Converts search points to and from a flat byte format and moves those bytes to and from disk.
 * Format and Parse mirror each other field by field, so a change to the order or width of one must
 * be made in the other, together with the size constants and the version. Write goes through
 * Format and Read through Parse, which keeps the format itself testable without files.
 */
#include "ai/kit/SearchPointFile.h"

#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <fstream>
#include <iterator>

namespace kestrel::ai::kit {

namespace {

using platform::Result;
using platform::Status;

constexpr std::string_view kMagic = "KSRP";

// The type of value decides how many bytes are written, which is why Format casts its counts,
// indices and flags to fixed-width types. T must be trivially copyable.
template <class T> void Put(std::string& bytes, T value) {
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes.append(raw, sizeof(T));
}

// Chosen over the template for vectors; it writes the three components one by one, 12 bytes in
// all.
void Put(std::string& bytes, glm::vec3 value) {
    Put(bytes, value.x);
    Put(bytes, value.y);
    Put(bytes, value.z);
}

// Takes values one after the other from bytes (whose length the caller has checked).
class Cursor {
public:
    // The cursor makes no bounds checks of its own, so the total size has to be verified before
    // the points are taken.
    explicit Cursor(std::string_view bytes) : m_bytes(bytes) {}

    template <class T> T Take() {
        T value;
        // Copied rather than read through a cast pointer, because a value may start at an address
        // that is not aligned for T.
        std::memcpy(&value, m_bytes.data() + m_at, sizeof(T));
        m_at += sizeof(T);
        return value;
    }
    glm::vec3 TakeVector() {
        glm::vec3 value;
        value.x = Take<float>();
        value.y = Take<float>();
        value.z = Take<float>();
        return value;
    }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
};

[[nodiscard]] bool IsFinite(glm::vec3 v) noexcept {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

std::string SearchPointFile::Format(std::uint64_t sourceHash, std::span<const SearchPoint> points) {
    std::string bytes;
    // The header is 4 + 4 + 8 + 4 = 20 bytes and a point is 36 + 4 + 8 + 2 + 2 = 52, so three
    // points make 176 bytes.
    bytes.reserve(kHeaderSize + points.size() * kPointSize);
    bytes.append(kMagic);
    Put(bytes, kVersion);
    Put(bytes, sourceHash);
    Put(bytes, static_cast<std::uint32_t>(points.size()));
    for (const SearchPoint& point : points) {
        Put(bytes, point.Position);
        Put(bytes, point.Normal);
        Put(bytes, point.ApproachPosition);
        Put(bytes, point.Visibility);
        Put(bytes, static_cast<std::int32_t>(point.Left));
        Put(bytes, static_cast<std::int32_t>(point.Right));
        Put(bytes, static_cast<std::uint8_t>(point.HasNormal));
        Put(bytes, static_cast<std::uint8_t>(point.RequiresReaching));
        Put(bytes, std::uint16_t{0});
    }
    return bytes;
}

Status SearchPointFile::Write(const std::filesystem::path& path, std::uint64_t sourceHash,
                              std::span<const SearchPoint> points) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = Format(sourceHash, points);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the test below also catches a failure that shows only
    // then, as well as a file that never opened.
    file.close();
    if (!file) {
        return Status::Error(fmt::format("{}: cannot be written", path.string()));
    }
    return Status::Ok();
}

Result<BakedSearchPoints> SearchPointFile::Parse(std::string_view bytes, std::string_view name) {
    // The length is tested first, so the header fields can be taken without further checks.
    if (bytes.size() < kHeaderSize || bytes.substr(0, kMagic.size()) != kMagic) {
        return Status::Error(fmt::format("{}: not a baked search points file", name));
    }
    Cursor read(bytes.substr(kMagic.size()));
    if (const auto version = read.Take<std::uint32_t>(); version != kVersion) {
        return Status::Error(fmt::format("{}: version {}, wants {}", name, version, kVersion));
    }
    BakedSearchPoints baked;
    baked.SourceHash = read.Take<std::uint64_t>();
    const auto count = read.Take<std::uint32_t>();
    // The exact size is required before resizing, so a wrong count cannot cause a large allocation
    // or lead the cursor past the end. The count is widened first to keep the product from
    // wrapping at 32 bits where size_t is wider.
    if (bytes.size() != kHeaderSize + std::size_t{count} * kPointSize) {
        return Status::Error(fmt::format("{}: {} bytes where {} points take {}", name, bytes.size(), count,
                                         kHeaderSize + count * kPointSize));
    }
    baked.Points.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto fault = [&](std::string_view field, std::string_view what) {
            return Status::Error(fmt::format("{}: point {}, field \"{}\": {}", name, i, field, what));
        };
        const auto neighbour = [&](std::string_view field, std::int32_t index, int& out) {
            // The count and the point's own index are widened to a signed type so that -1 is
            // compared as a negative number. With three points, point 1 accepts -1, 0 and 2.
            if (index < -1 || index >= static_cast<std::int64_t>(count) || index == static_cast<std::int64_t>(i)) {
                return fault(field, fmt::format("{} is not -1 or the index of another point", index));
            }
            out = index;
            return Status::Ok();
        };
        const auto flag = [&](std::string_view field, std::uint8_t value, bool& out) {
            if (value > 1) {
                return fault(field, fmt::format("{} is not 0 or 1", value));
            }
            out = value == 1;
            return Status::Ok();
        };
        SearchPoint& point = baked.Points[i];
        point.Position = read.TakeVector();
        point.Normal = read.TakeVector();
        point.ApproachPosition = read.TakeVector();
        point.Visibility = read.Take<float>();
        const auto left = read.Take<std::int32_t>();
        const auto right = read.Take<std::int32_t>();
        const auto hasNormal = read.Take<std::uint8_t>();
        const auto requiresReaching = read.Take<std::uint8_t>();
        // Steps over the two filler bytes so that the next point starts at its own first field.
        static_cast<void>(read.Take<std::uint16_t>());
        for (const auto& [field, vector] : {std::pair{"Position", point.Position}, std::pair{"Normal", point.Normal},
                                            std::pair{"ApproachPosition", point.ApproachPosition}}) {
            if (!IsFinite(vector)) {
                return fault(field, "not three finite numbers");
            }
        }
        if (!std::isfinite(point.Visibility) || point.Visibility <= 0.0f) {
            return fault("Visibility", fmt::format("{} is not a positive number", point.Visibility));
        }
        // All four checks run before the loop begins; the loop then returns the first failure in
        // the order listed.
        for (const Status& status : {neighbour("Left", left, point.Left), neighbour("Right", right, point.Right),
                                     flag("HasNormal", hasNormal, point.HasNormal),
                                     flag("RequiresReaching", requiresReaching, point.RequiresReaching)}) {
            if (!status) {
                return status;
            }
        }
    }
    return baked;
}

Result<BakedSearchPoints> SearchPointFile::Read(const std::filesystem::path& path, std::string_view name) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Status::Error(fmt::format("{}: cannot be opened", name));
    }
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return Parse(bytes, name);
}

std::string SearchPointFile::BesideNavMesh(std::string_view navMeshFile) {
    std::filesystem::path path{std::string(navMeshFile)};
    // Only the last extension is replaced, and a name without one gets it appended.
    path.replace_extension(".searchpoints");
    return path.generic_string();
}

} // namespace kestrel::ai::kit
