/*
 * Reads a whole file into a string in 64 KiB pieces, turning each failed check into an error that
 * starts with the path.
 */
#include "platform/core/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace kestrel::platform {

namespace {

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};

} // namespace

Result<std::string> ReadTextFile(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) {
        return Status::Error(file.string() + ": file not found");
    }
    if (!std::filesystem::is_regular_file(status)) {
        return Status::Error(file.string() + ": not a file (a folder?)");
    }
    const std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
    if (in == nullptr) {
        return Status::Error(file.string() + ": cannot be read (" + std::strerror(errno) + ")");
    }
    std::string text;
    char buffer[1 << 16];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0;) {
        // Checked before appending, so text never grows past the limit; a file of exactly the
        // limit still passes.
        if (text.size() + got > kLargestTextFile) {
            return Status::Error(file.string() + ": larger than 256 MB");
        }
        text.append(buffer, got);
    }
    // fread returns 0 both at the end and on an error; ferror tells the two apart.
    if (std::ferror(in.get()) != 0) {
        return Status::Error(file.string() + ": cannot be read (" + std::strerror(errno) + ")");
    }
    return text;
}

} // namespace kestrel::platform
