#pragma once
// Loads assets by resource path from the resources folder and keeps them for the engine's life.
//
// A resource path is relative ("material/path_mat"); its file is <resources>/<path>.json, which
// names its "type" ("AudioClip", "Texture", "Material") and that type's fields. A path that is
// absolute, climbs out of the folder ("..") or names no file gives an error naming the path and
// no asset.

#include "platform/assets/Asset.h"
#include "platform/core/FieldSource.h"
#include "platform/core/Object.h"
#include "platform/core/Status.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kestrel::platform {

class Log;

class Assets {
public:
    Assets(std::filesystem::path resourcesDir, Log& log);
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    // The asset at path if it is of the given type; an error naming the path otherwise.
    Result<Ref<Object>> Load(std::string_view path, AssetType type);

    // The same, logging the error: for game code that just wants the asset or none.
    template <class T> Ref<T> Get(std::string_view path) {
        const Result<Ref<Object>> asset = Load(path, T::kAssetType);
        if (!asset) {
            LogError(asset.Message());
            return Ref<T>();
        }
        return Ref<T>(static_cast<T*>(asset.Value().Get()));
    }

    [[nodiscard]] const std::filesystem::path& ResourcesDir() const noexcept { return m_resourcesDir; }

private:
    void LogError(const std::string& error);

    std::filesystem::path m_resourcesDir;
    Log* m_log;
    std::unordered_map<std::string, std::unique_ptr<Asset>> m_loaded;
};

} // namespace kestrel::platform
