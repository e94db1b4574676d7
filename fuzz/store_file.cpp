// libFuzzer target for the progress store's file check: any bytes as a store file are opened (a
// valid store) or refused, and a refused file is left exactly as it was.

#include "FuzzFolder.h"
#include "platform/store/PrefStore.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static kestrel::fuzz::FuzzFolder folder;
    std::error_code ignored;
    for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm", "prefs.sqlite3-journal"}) {
        std::filesystem::remove(folder.Path() / name, ignored);
    }
    const auto file = folder.Write("prefs.sqlite3", data, size);
    if (kestrel::platform::PrefStore::Open(file)) {
        return 0;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (after.size() != size || (size != 0 && std::memcmp(after.data(), data, size) != 0)) {
        std::abort(); // a refused store was changed
    }
    return 0;
}
