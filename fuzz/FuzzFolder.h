#pragma once
// The scratch folder a fuzz target writes its input into, for the loaders that read files: one per
// process, under the system's temporary folder, removed at exit.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace kestrel::fuzz {

class FuzzFolder {
public:
    FuzzFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrel-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        m_path = pattern;
    }
    ~FuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const noexcept { return m_path; }

    // Writes bytes to the file at relative (its folders made as needed); answers its full path.
    std::filesystem::path Write(const std::filesystem::path& relative, const std::uint8_t* data, std::size_t size) {
        const std::filesystem::path file = m_path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return file;
    }
    std::filesystem::path Write(const std::filesystem::path& relative, const std::string& text) {
        return Write(relative, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }

private:
    std::filesystem::path m_path;
};

} // namespace kestrel::fuzz
