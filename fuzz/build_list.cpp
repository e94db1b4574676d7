// libFuzzer target for the build list: any bytes as scenes/build.json are read or refused with an
// error naming the file.

#include "FuzzFolder.h"
#include "platform/scenes/JsonSceneSource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static kestrel::fuzz::FuzzFolder folder;
    static const bool scenes = (folder.Write("scenes/Home.json", "{}"), folder.Write("scenes/Splash.json", "{}"), true);
    static_cast<void>(scenes);
    folder.Write("scenes/build.json", data, size);
    static_cast<void>(kestrel::platform::JsonSceneSource::Open(folder.Path()));
    return 0;
}
