// libFuzzer target for resource files: any bytes as a resource are read as each kind of asset;
// every read gives the asset or an error naming the resource and the field.

#include "FuzzFolder.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"

namespace {

using kestrel::platform::AssetType;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static kestrel::fuzz::FuzzFolder folder;
    static kestrel::platform::Log log;
    static const bool quiet = (log.SetEchoToStderr(false), true);
    static_cast<void>(quiet);
    folder.Write("resources/r.json", data, size);
    for (const AssetType type : {AssetType::AudioClip, AssetType::Texture, AssetType::Material}) {
        kestrel::platform::Assets assets(folder.Path() / "resources", log);
        static_cast<void>(assets.Load("r", type));
    }
    log.Clear();
    return 0;
}
