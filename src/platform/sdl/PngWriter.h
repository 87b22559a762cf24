#pragma once

#include <cstdint>
#include <filesystem>

namespace Platform::Sdl {

// Writes RGBA pixels (rows from the top) to a PNG file.
class PngWriter {
public:
    static bool Write(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba);
};

}  // namespace Platform::Sdl
