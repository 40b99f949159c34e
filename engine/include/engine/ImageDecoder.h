#pragma once

#include "engine/Image.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A decoded picture and what the file said about it.
struct DecodedImage {
    Image image;
    // The file stored colours multiplied by alpha; `image` holds straight alpha either way.
    bool sourceWasPremultiplied = false;
    // Only the size is known (`image.rgba` is empty): the headless decoder reads PNG and JPEG
    // headers so layout is right without pixels.
    bool sizeOnly = false;
};

// Turns file bytes into pictures. The default one reads `.pvr`/`.pvr.ccz` with our own reader
// and only the size of PNG and JPEG files; the SDL back end adds full PNG and JPEG decoding.
class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;

    // False (with a log line naming `name`) when the bytes are not a picture it can read.
    virtual bool decode(const std::vector<std::uint8_t>& bytes, const std::string& name,
                        DecodedImage& out) const = 0;

    static const ImageDecoder& current();
    // Null puts the default back.
    static void setCurrent(std::unique_ptr<ImageDecoder> decoder);
};

// The core's decoder, also used by back ends for the formats they leave to it.
class DefaultImageDecoder : public ImageDecoder {
public:
    bool decode(const std::vector<std::uint8_t>& bytes, const std::string& name,
                DecodedImage& out) const override;

    static bool isPvr(const std::vector<std::uint8_t>& bytes);
    static bool isCcz(const std::vector<std::uint8_t>& bytes);
};

// Whether PVR version 2 files (which have no flag for it) hold premultiplied colours; true by
// default, as the sprite-sheet packer writes them that way.
void setPvrV2HasPremultipliedAlpha(bool premultiplied);

} // namespace engine
