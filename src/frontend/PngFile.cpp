/*
 * Moves an RgbPicture between memory and a PNG file through libpng. Both directions open the file,
 * make libpng's two structs, build a table of row pointers into Pixels and let libpng work
 * straight on that buffer. Reading takes the header first, because the buffer can be sized only
 * once width and height are known. The structs are freed by hand on each way out, while the file
 * closes itself with its owner.
 */
#include "frontend/PngFile.h"

#include <cstdio>
#include <fmt/format.h>
#include <memory>
#include <png.h>

namespace kestrel::frontend {

namespace {

// unique_ptr calls its deleter only for a non-null pointer, so fclose is not handed the null of a
// failed fopen.
struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

platform::Status Failed(const std::filesystem::path& file, const char* what) {
    return platform::Status::Error(fmt::format("{}: {}", file.string(), what));
}

} // namespace

glm::vec3 RgbPicture::At(int x, int y) const noexcept {
    if (x < 0 || y < 0 || x >= Width || y >= Height) {
        return glm::vec3(0.0f);
    }
    // Rows follow one another without padding: in a picture 4 wide, pixel (1, 2) starts at byte (2
    // * 4 + 1) * 3 = 27.
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)) * 3;
    return glm::vec3(Pixels[at], Pixels[at + 1], Pixels[at + 2]) / 255.0f;
}

// libpng reports errors by longjmp; nothing with a destructor is made between setjmp and the
// end of each function's libpng calls.
platform::Status WritePng(const std::filesystem::path& file, const RgbPicture& picture) {
    File out(std::fopen(file.c_str(), "wb"));
    if (!out) {
        return Failed(file, "cannot be written");
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // One check covers both failures, since info is also null when png is; libpng's destroy call
    // accepts a null png.
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return Failed(file, "out of memory");
    }
    // The table points into Pixels without copying, so Pixels must hold Width * Height * 3 bytes.
    // The cast is needed because libpng takes non-const rows even for writing.
    std::vector<png_bytep> rows(static_cast<std::size_t>(picture.Height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        rows[y] = const_cast<png_bytep>(picture.Pixels.data() + y * static_cast<std::size_t>(picture.Width) * 3);
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return Failed(file, "PNG writing failed");
    }
    png_init_io(png, out.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width), static_cast<png_uint_32>(picture.Height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return platform::Status::Ok();
}

namespace {

// libpng's error jump must not cross a function that changes objects after its setjmp, so the
// header and the rows are each read in a function of their own that holds nothing else.
bool ReadHeader(png_structp png, png_infop info, std::FILE* in, png_uint_32& width, png_uint_32& height) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, in);
    png_read_info(png, info);
    // These conversions bring 16-bit, alpha, palette and grey files to 8-bit RGB, the 3 bytes a
    // pixel for which ReadPng sizes its rows. They must be set before png_read_update_info, which
    // applies them to the row layout.
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_palette_to_rgb(png);
    png_set_gray_to_rgb(png);
    png_read_update_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    return true;
}

bool ReadRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_image(png, rows);
    return true;
}

} // namespace

platform::Result<RgbPicture> ReadPng(const std::filesystem::path& file) {
    File in(std::fopen(file.c_str(), "rb"));
    if (!in) {
        return Failed(file, "cannot be read");
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return Failed(file, "out of memory");
    }
    // No picture of the game's is larger; a file that says so is not read into memory.
    constexpr png_uint_32 kLargestSide = 16384;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    // The sizes are compared only after a header was read. A side of 16384 passes and 16385 fails,
    // which bounds the pixel buffer at 16384 * 16384 * 3 bytes, about 805 MB.
    if (!ReadHeader(png, info, in.get(), width, height) || width > kLargestSide || height > kLargestSide) {
        png_destroy_read_struct(&png, &info, nullptr);
        return Failed(file, "is not a readable PNG file");
    }
    RgbPicture picture;
    picture.Width = static_cast<int>(width);
    picture.Height = static_cast<int>(height);
    picture.Pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        rows[y] = picture.Pixels.data() + y * static_cast<std::size_t>(width) * 3;
    }
    // The result is kept until the structs are freed, so one destroy call serves success and
    // failure.
    const bool read = ReadRows(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    if (!read) {
        return Failed(file, "is not a readable PNG file");
    }
    return picture;
}

} // namespace kestrel::frontend
