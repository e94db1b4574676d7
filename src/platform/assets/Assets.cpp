/*
 * Turns a resource path and an expected type into a loaded asset, reading each file once and
 * answering later requests from m_loaded. A request passes through the cache, the path checks, the
 * file and its JSON, the declared type and then the fields of that type; the first step that fails
 * returns an error. An asset is stored only after all its fields were accepted, so a failed load
 * leaves no entry for that path and the next request tries again. A material loads its texture
 * through the same Load, so materials naming one texture share it.
 */
#include "platform/assets/Assets.h"

#include "platform/assets/AudioClip.h"
#include "platform/assets/Material.h"
#include "platform/assets/Texture.h"
#include "platform/core/Log.h"
#include "platform/core/TextFile.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace kestrel::platform {

namespace {

// These names are also what a file's "type" field is compared with, so changing one changes which
// files are accepted.
const char* TypeName(AssetType type) {
    switch (type) {
    case AssetType::AudioClip:
        return "AudioClip";
    case AssetType::Texture:
        return "Texture";
    case AssetType::Material:
        return "Material";
    }
    return "asset";
}

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    // Whole parts are compared, so "a/../b" is refused while a name such as "a..b" passes.
    for (const auto& part : std::filesystem::path(path)) {
        if (part == ".." || part == ".") {
            return false;
        }
    }
    return true;
}

// A value as a message shows it: cut short, since the file may hold anything.
std::string Shown(const nlohmann::json& value) {
    constexpr std::size_t kLongest = 40;
    std::string text = value.dump();
    // A dump of 60 bytes comes back as its first 40 and three dots, 43 in all.
    if (text.size() > kLongest) {
        text.resize(kLongest);
        text += "...";
    }
    return text;
}

// A number field of a resource file: absent gives fallback; a value of another kind, or a number
// outside [least, most] (or not finite), is an error naming the field, never a silent default or an
// out-of-range conversion.
Result<float> NumberField(const nlohmann::json& data, const char* key, float fallback, double least, double most) {
    const auto found = data.find(key);
    if (found == data.end()) {
        return fallback;
    }
    if (!found->is_number()) {
        return Status::Error(fmt::format("field \"{}\": expected a number, found {}", key, Shown(*found)));
    }
    const double number = found->get<double>();
    // Written as a negated range test because a NaN fails both comparisons and so ends up here.
    // The limits themselves are allowed, and the test is made in double, before narrowing to
    // float.
    if (!(number >= least && number <= most)) {
        return Status::Error(fmt::format("field \"{}\": {} is outside {} to {}", key, found->dump(), least, most));
    }
    return static_cast<float>(number);
}

// Texture sizes, in pixels; audio lengths, in seconds (a day).
constexpr double kMostPixels = 65536.0;
constexpr double kMostSeconds = 86400.0;
// Limits the magnitude of a colour component, so negative values and values above 1 pass.
constexpr double kMostColour = 1.0e6;

} // namespace

Assets::Assets(std::filesystem::path resourcesDir, Log& log) : m_resourcesDir(std::move(resourcesDir)), m_log(&log) {}

Assets::~Assets() = default;

// Defined here because the Get template in the header sees Log only as a forward declaration.
void Assets::LogError(const std::string& error) {
    m_log->Error(error);
}

Result<Ref<Object>> Assets::Load(std::string_view path, AssetType type) {
    const std::string key(path);
    // A hit needs no path check, since only paths that passed it are ever stored. The map holds
    // base pointers, so the casts establish the real type; asking for a known path as another type
    // is an error, not a second asset.
    if (auto found = m_loaded.find(key); found != m_loaded.end()) {
        Asset* asset = found->second.get();
        const bool matches = (type == AssetType::AudioClip && dynamic_cast<AudioClip*>(asset) != nullptr) ||
                             (type == AssetType::Texture && dynamic_cast<Texture*>(asset) != nullptr) ||
                             (type == AssetType::Material && dynamic_cast<Material*>(asset) != nullptr);
        if (!matches) {
            return Status::Error(fmt::format("resource \"{}\" is not a {}", key, TypeName(type)));
        }
        return Ref<Object>(asset);
    }
    if (!IsSafeRelativePath(path)) {
        return Status::Error(fmt::format("resource path \"{}\" leaves the resources folder", key));
    }
    const std::filesystem::path file = m_resourcesDir / (key + ".json");
    std::error_code ec;
    // The check on the text cannot see symbolic links, so both paths are resolved first.
    // weakly_canonical accepts a file that does not exist, which leaves that case to the "not
    // found" error below.
    const auto root = std::filesystem::weakly_canonical(m_resourcesDir, ec);
    const auto resolved = std::filesystem::weakly_canonical(file, ec);
    // With root /r and a link leading to /etc/x.json, the relative path is ../etc/x.json, and its
    // first part gives it away.
    const auto relative = resolved.lexically_relative(root);
    if (ec || relative.empty() || *relative.begin() == "..") {
        return Status::Error(fmt::format("resource path \"{}\" leaves the resources folder", key));
    }
    if (!std::filesystem::exists(file, ec)) {
        return Status::Error(fmt::format("resource \"{}\" not found ({})", key, file.string()));
    }
    const Result<std::string> text = ReadTextFile(file);
    if (!text) {
        return Status::Error(fmt::format("resource \"{}\": {}", key, text.Message()));
    }
    // The last argument turns parse exceptions off: bad text yields a discarded value instead. A
    // valid array or bare number is refused too, since the lookups below need an object.
    nlohmann::json data = nlohmann::json::parse(text.Value(), nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        return Status::Error(fmt::format("resource \"{}\" ({}) is not valid JSON", key, file.string()));
    }
    const auto typeField = data.find("type");
    const std::string declared = typeField != data.end() && typeField->is_string() ? typeField->get<std::string>() : "";
    if (declared != TypeName(type)) {
        return Status::Error(fmt::format("resource \"{}\" is a {}, not a {}", key,
                                         declared.empty() ? "file without a type" : declared, TypeName(type)));
    }
    // NumberField knows just the field, so the resource and its file are added here.
    const auto fieldError = [&](const Status& error) {
        return Status::Error(fmt::format("resource \"{}\" ({}), {}", key, file.string(), error.Message()));
    };
    std::unique_ptr<Asset> asset;
    switch (type) {
    case AssetType::AudioClip: {
        // Without a "length" the clip gets 0 seconds, and AudioSource::IsPlaying reports such a
        // clip as not playing.
        const Result<float> length = NumberField(data, "length", 0.0f, 0.0, kMostSeconds);
        if (!length) {
            return fieldError(length.GetStatus());
        }
        asset = std::make_unique<AudioClip>(key, length.Value());
        break;
    }
    case AssetType::Texture: {
        const Result<float> width = NumberField(data, "width", 0.0f, 0.0, kMostPixels);
        const Result<float> height = NumberField(data, "height", 0.0f, 0.0, kMostPixels);
        if (!width || !height) {
            return fieldError(!width ? width.GetStatus() : height.GetStatus());
        }
        // Fractions are cut off, 12.7 becoming 12; the limit of 65536 fits both float and int
        // exactly.
        asset = std::make_unique<Texture>(key, static_cast<int>(width.Value()), static_cast<int>(height.Value()));
        break;
    }
    case AssetType::Material: {
        auto material = std::make_unique<Material>(key);
        if (const auto texture = data.find("mainTexture"); texture != data.end()) {
            if (!texture->is_string()) {
                return fieldError(Status::Error("field \"mainTexture\": expected a resource path in quotes"));
            }
            // The nesting ends here, as a texture loads nothing further. A material that names
            // itself also stops, because its file declares "Material" where "Texture" is wanted.
            // The texture stays loaded even if a later field makes this material fail.
            const Result<Ref<Object>> loaded = Load(texture->get<std::string>(), AssetType::Texture);
            if (!loaded) {
                return Status::Error(fmt::format("material \"{}\", field \"mainTexture\": {}", key, loaded.Message()));
            }
            // The cast holds because Load succeeds for AssetType::Texture only with a Texture.
            material->SetMainTexture(Ref<Texture>(static_cast<Texture*>(loaded.Value().Get())));
        }
        if (const auto color = data.find("color"); color != data.end()) {
            // The size is tested first: more than four entries would write past the vec4 below.
            const bool shaped = color->is_array() && color->size() >= 3 && color->size() <= 4 &&
                                std::all_of(color->begin(), color->end(), [](const nlohmann::json& c) {
                                    return c.is_number() && std::fabs(c.get<double>()) <= kMostColour;
                                });
            if (!shaped) {
                return fieldError(Status::Error(
                    fmt::format("field \"color\": expected [r, g, b] or [r, g, b, a], found {}", color->dump())));
            }
            // Starts at all ones so that a missing alpha means opaque: [1, 0.5, 0] becomes (1,
            // 0.5, 0, 1).
            glm::vec4 value{1.0f};
            for (std::size_t i = 0; i < color->size(); ++i) {
                value[static_cast<glm::length_t>(i)] = (*color)[i].get<float>();
            }
            material->SetColor(value);
        }
        asset = std::move(material);
        break;
    }
    }
    // Taken before the move, which empties asset. The object itself stays where it is, so the
    // reference remains good once the map owns it.
    Ref<Object> result(asset.get());
    m_loaded.emplace(key, std::move(asset));
    return result;
}

} // namespace kestrel::platform
