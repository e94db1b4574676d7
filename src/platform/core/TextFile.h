#pragma once
// Reading a whole file of outside data (scenes, templates, resources, configuration, scenarios) as
// text. Whatever the path names — nothing, a folder, a file that cannot be read, one far too large
// — the answer is a clear error naming the file, never an exception out of the stream library.

#include "platform/core/Status.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace kestrel::platform {

// No data file of the game comes near this; a larger one is refused rather than read into memory.
inline constexpr std::size_t kLargestTextFile = std::size_t{256} << 20;

// The file's bytes. Errors: "<file>: file not found", "<file>: not a file (a folder?)",
// "<file>: cannot be read (<reason>)", "<file>: larger than 256 MB".
Result<std::string> ReadTextFile(const std::filesystem::path& file);

} // namespace kestrel::platform
