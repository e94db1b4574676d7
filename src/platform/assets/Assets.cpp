#include "platform/assets/Assets.h"

#include "platform/assets/AudioClip.h"
#include "platform/assets/Material.h"
#include "platform/assets/Texture.h"
#include "platform/core/Log.h"

#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>

namespace kestrel::platform {

namespace {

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
    for (const auto& part : std::filesystem::path(path)) {
        if (part == ".." || part == ".") {
            return false;
        }
    }
    return true;
}

float NumberOr(const nlohmann::json& data, const char* key, float fallback) {
    const auto found = data.find(key);
    return found != data.end() && found->is_number() ? found->get<float>() : fallback;
}

} // namespace

Assets::Assets(std::filesystem::path resourcesDir, Log& log) : m_resourcesDir(std::move(resourcesDir)), m_log(&log) {}

Assets::~Assets() = default;

void Assets::LogError(const std::string& error) {
    m_log->Error(error);
}

Result<Ref<Object>> Assets::Load(std::string_view path, AssetType type) {
    const std::string key(path);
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
    const auto root = std::filesystem::weakly_canonical(m_resourcesDir, ec);
    const auto resolved = std::filesystem::weakly_canonical(file, ec);
    const auto relative = resolved.lexically_relative(root);
    if (ec || relative.empty() || *relative.begin() == "..") {
        return Status::Error(fmt::format("resource path \"{}\" leaves the resources folder", key));
    }
    std::ifstream in(file);
    if (!in) {
        return Status::Error(fmt::format("resource \"{}\" not found ({})", key, file.string()));
    }
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        return Status::Error(fmt::format("resource \"{}\" ({}) is not valid JSON", key, file.string()));
    }
    const std::string declared = data.value("type", "");
    if (declared != TypeName(type)) {
        return Status::Error(fmt::format("resource \"{}\" is a {}, not a {}", key,
                                         declared.empty() ? "file without a type" : declared, TypeName(type)));
    }
    std::unique_ptr<Asset> asset;
    switch (type) {
    case AssetType::AudioClip:
        asset = std::make_unique<AudioClip>(key, NumberOr(data, "length", 0.0f));
        break;
    case AssetType::Texture:
        asset = std::make_unique<Texture>(key, static_cast<int>(NumberOr(data, "width", 0.0f)),
                                          static_cast<int>(NumberOr(data, "height", 0.0f)));
        break;
    case AssetType::Material: {
        auto material = std::make_unique<Material>(key);
        if (const auto texture = data.find("mainTexture"); texture != data.end() && texture->is_string()) {
            const Result<Ref<Object>> loaded = Load(texture->get<std::string>(), AssetType::Texture);
            if (!loaded) {
                return Status::Error(fmt::format("material \"{}\", field \"mainTexture\": {}", key, loaded.Message()));
            }
            material->SetMainTexture(Ref<Texture>(static_cast<Texture*>(loaded.Value().Get())));
        }
        if (const auto color = data.find("color"); color != data.end() && color->is_array() && color->size() >= 3) {
            glm::vec4 value{1.0f};
            for (std::size_t i = 0; i < std::min<std::size_t>(4, color->size()); ++i) {
                value[static_cast<glm::length_t>(i)] = (*color)[i].is_number() ? (*color)[i].get<float>() : 0.0f;
            }
            material->SetColor(value);
        }
        asset = std::move(material);
        break;
    }
    }
    Ref<Object> result(asset.get());
    m_loaded.emplace(key, std::move(asset));
    return result;
}

} // namespace kestrel::platform
