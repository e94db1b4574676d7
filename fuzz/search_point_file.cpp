// libFuzzer target for the baked search points reader: any bytes are read or refused, and points
// that read cleanly must write and read back to the same bytes (the written form is a fixpoint).
// Build with clang and -DKESTREL_FUZZ=ON; README "Fuzzing" says how to run it.

#include "ai/kit/SearchPointFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kestrel::ai::kit::SearchPointFile;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto read = SearchPointFile::Parse(bytes, "fuzz.searchpoints");
    if (!read) {
        return 0;
    }
    const std::string written = SearchPointFile::Format(read.Value().SourceHash, read.Value().Points);
    const auto again = SearchPointFile::Parse(written, "fuzz.searchpoints");
    if (!again || SearchPointFile::Format(again.Value().SourceHash, again.Value().Points) != written) {
        std::abort(); // the writer produced bytes its own reader refuses or changes
    }
    return 0;
}
