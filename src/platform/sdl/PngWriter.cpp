/*
 * Encodes tightly packed four-byte pixels, hence the row stride of width * 4, with stb's functions
 * kept static to this source file.
 */
#include "platform/sdl/PngWriter.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace Platform::Sdl {

bool PngWriter::Write(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba) {
    return stbi_write_png(file.c_str(), width, height, 4, rgba, width * 4) != 0;
}

}  // namespace Platform::Sdl
