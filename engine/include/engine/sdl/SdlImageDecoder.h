#pragma once

#include "engine/ImageDecoder.h"

namespace engine {

// Decodes PNG, JPEG (and whatever else SDL2_image reads); PVR and CCZ go to the core's reader.
class SdlImageDecoder : public ImageDecoder {
public:
    SdlImageDecoder();
    bool decode(const std::vector<std::uint8_t>& bytes, const std::string& name, DecodedImage& out) const override;

private:
    DefaultImageDecoder ownFormats_;
};

} // namespace engine
