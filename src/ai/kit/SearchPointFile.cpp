#include "ai/kit/SearchPointFile.h"

#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace kestrel::ai::kit {

namespace {

using platform::Result;
using platform::Status;

[[nodiscard]] std::string Vector(glm::vec3 v) {
    return fmt::format("[{}, {}, {}]", v.x, v.y, v.z);
}

// Reads the fields of one point; errors say which field.
class PointReader {
public:
    PointReader(const nlohmann::json& object, std::string prefix) : m_object(object), m_prefix(std::move(prefix)) {}

    Status Vector(const char* field, glm::vec3& out) const {
        const nlohmann::json* value = Find(field);
        if (value == nullptr || !value->is_array() || value->size() != 3) {
            return Fault(field, "wants an array of three numbers");
        }
        for (std::size_t i = 0; i < 3; ++i) {
            const nlohmann::json& element = (*value)[i];
            if (!element.is_number() || !std::isfinite(element.get<double>())) {
                return Fault(field, "wants an array of three numbers");
            }
            out[static_cast<glm::length_t>(i)] = element.get<float>();
        }
        return Status::Ok();
    }
    Status Bool(const char* field, bool& out) const {
        const nlohmann::json* value = Find(field);
        if (value == nullptr || !value->is_boolean()) {
            return Fault(field, "wants true or false");
        }
        out = value->get<bool>();
        return Status::Ok();
    }
    Status Positive(const char* field, float& out) const {
        const nlohmann::json* value = Find(field);
        if (value == nullptr || !value->is_number() || !std::isfinite(value->get<double>()) ||
            value->get<double>() <= 0.0) {
            return Fault(field, "wants a positive number");
        }
        out = value->get<float>();
        return Status::Ok();
    }
    // -1 or the index of another of count points.
    Status Neighbour(const char* field, int self, std::size_t count, int& out) const {
        const nlohmann::json* value = Find(field);
        if (value == nullptr || !value->is_number_integer()) {
            return Fault(field, "wants -1 or the index of another point");
        }
        const auto index = value->get<std::int64_t>();
        if (index < -1 || index >= static_cast<std::int64_t>(count) || index == self) {
            return Fault(field, fmt::format("{} is not -1 or the index of another point", index));
        }
        out = static_cast<int>(index);
        return Status::Ok();
    }

private:
    [[nodiscard]] const nlohmann::json* Find(const char* field) const {
        const auto found = m_object.find(field);
        return found == m_object.end() ? nullptr : &*found;
    }
    [[nodiscard]] Status Fault(const char* field, std::string_view what) const {
        return Status::Error(fmt::format("{}, field \"{}\": {}", m_prefix, field, what));
    }

    const nlohmann::json& m_object;
    std::string m_prefix;
};

} // namespace

std::string SearchPointFile::Format(std::uint64_t sourceHash, std::span<const SearchPoint> points) {
    std::string text =
        fmt::format("{{\"Version\": {}, \"SourceHash\": \"{:016x}\", \"Points\": [", kVersion, sourceHash);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const SearchPoint& point = points[i];
        text +=
            fmt::format("{}\n{{\"Position\": {}, \"Normal\": {}, \"ApproachPosition\": {}, \"HasNormal\": {}, "
                        "\"Visibility\": {}, \"Left\": {}, \"Right\": {}, \"RequiresReaching\": {}}}",
                        i == 0 ? "" : ",", Vector(point.Position), Vector(point.Normal), Vector(point.ApproachPosition),
                        point.HasNormal, point.Visibility, point.Left, point.Right, point.RequiresReaching);
    }
    text += "]}\n";
    return text;
}

Status SearchPointFile::Write(const std::filesystem::path& path, std::uint64_t sourceHash,
                              std::span<const SearchPoint> points) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << Format(sourceHash, points);
    file.close();
    if (!file) {
        return Status::Error(fmt::format("{}: cannot be written", path.string()));
    }
    return Status::Ok();
}

Result<BakedSearchPoints> SearchPointFile::Parse(std::string_view text, std::string_view name) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& failure) {
        return Status::Error(fmt::format("{}: not JSON: {}", name, failure.what()));
    }
    if (!document.is_object()) {
        return Status::Error(fmt::format("{}: not a JSON object", name));
    }
    const auto version = document.find("Version");
    if (version == document.end() || !version->is_number_integer() || version->get<std::int64_t>() != kVersion) {
        return Status::Error(fmt::format("{}: field \"Version\": wants {}", name, kVersion));
    }
    BakedSearchPoints baked;
    const auto hash = document.find("SourceHash");
    std::size_t parsed = 0;
    if (hash == document.end() || !hash->is_string() || hash->get_ref<const std::string&>().size() != 16) {
        return Status::Error(fmt::format("{}: field \"SourceHash\": wants 16 hexadecimal digits", name));
    }
    try {
        baked.SourceHash = std::stoull(hash->get_ref<const std::string&>(), &parsed, 16);
    } catch (const std::exception&) {
        parsed = 0;
    }
    if (parsed != 16) {
        return Status::Error(fmt::format("{}: field \"SourceHash\": wants 16 hexadecimal digits", name));
    }
    const auto points = document.find("Points");
    if (points == document.end() || !points->is_array()) {
        return Status::Error(fmt::format("{}: field \"Points\": wants an array of points", name));
    }
    baked.Points.reserve(points->size());
    for (std::size_t i = 0; i < points->size(); ++i) {
        const nlohmann::json& object = (*points)[i];
        const std::string prefix = fmt::format("{}: point {}", name, i);
        if (!object.is_object()) {
            return Status::Error(prefix + ": not a JSON object");
        }
        const PointReader read(object, prefix);
        SearchPoint& point = baked.Points.emplace_back();
        const int self = static_cast<int>(i);
        for (const Status& status :
             {read.Vector("Position", point.Position), read.Vector("Normal", point.Normal),
              read.Vector("ApproachPosition", point.ApproachPosition), read.Bool("HasNormal", point.HasNormal),
              read.Positive("Visibility", point.Visibility), read.Neighbour("Left", self, points->size(), point.Left),
              read.Neighbour("Right", self, points->size(), point.Right),
              read.Bool("RequiresReaching", point.RequiresReaching)}) {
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
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), name);
}

std::string SearchPointFile::BesideNavMesh(std::string_view navMeshFile) {
    std::filesystem::path path{std::string(navMeshFile)};
    path.replace_extension(".searchpoints.json");
    return path.generic_string();
}

} // namespace kestrel::ai::kit
