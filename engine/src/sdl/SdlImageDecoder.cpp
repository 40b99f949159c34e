/*
 * Turns the bytes of an image file into tightly packed RGBA pixels. CCZ and PVR data goes to the
 * engine's own decoder and the rest to SDL_image, whose result is converted to one pixel format
 * and scanned for transparency.
 */
#include "engine/sdl/SdlImageDecoder.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

SdlImageDecoder::SdlImageDecoder() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }

bool SdlImageDecoder::decode(const std::vector<std::uint8_t>& bytes, const std::string& name, DecodedImage& out) const
{
    if (DefaultImageDecoder::isCcz(bytes) || DefaultImageDecoder::isPvr(bytes)) return ownFormats_.decode(bytes, name, out);
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream over to the call, which closes it even when loading fails.
    SDL_Surface* loaded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!rgba) {
        logAt(LogLevel::kError, "Cannot decode image %s: %s", name.c_str(), IMG_GetError());
        return false;
    }
    // The output is reset only once decoding has succeeded, so a failure here leaves the caller's
    // image as it was.
    out = DecodedImage();
    out.image.width = rgba->w;
    out.image.height = rgba->h;
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    out.image.rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    // Copied row by row because surface rows may carry padding: the source steps by pitch, the
    // output by width * 4.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(&out.image.rgba[rowBytes * static_cast<std::size_t>(row)],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch, rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    out.image.hasTransparency = false;
    // Starts at the first alpha byte, steps one pixel at a time and stops at the first value other
    // than 255.
    for (std::size_t i = 3; i < out.image.rgba.size() && !out.image.hasTransparency; i += 4)
        out.image.hasTransparency = out.image.rgba[i] != 255;
    return true;
}

} // namespace engine
