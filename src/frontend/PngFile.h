#pragma once
// RGB pictures in PNG files (libpng): the window's screenshots, and reading them back in tests.

#include "platform/core/Status.h"

#include <cstdint>
#include <filesystem>
#include <glm/vec3.hpp>
#include <vector>

namespace kestrel::frontend {

struct RgbPicture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels; // rows top-down, 3 bytes a pixel

    // The pixel's colour in 0..1; black outside the picture.
    [[nodiscard]] glm::vec3 At(int x, int y) const noexcept;
};

// An error names the file and what failed.
platform::Status WritePng(const std::filesystem::path& file, const RgbPicture& picture);
platform::Result<RgbPicture> ReadPng(const std::filesystem::path& file);

} // namespace kestrel::frontend
