// libFuzzer target for the outside services' configuration: any bytes are read, keeping every good
// entry, or refused with an error naming the file.

#include "FuzzFolder.h"
#include "platform/services/ServicesConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static kestrel::fuzz::FuzzFolder folder;
    const auto file = folder.Write("services.json", data, size);
    kestrel::platform::ServicesConfig config;
    static_cast<void>(kestrel::platform::ServicesConfig::Load(file, config));
    return 0;
}
