/*
 * Holds the rasterizer in use, a NullFontRasterizer until another is set.
 */
#include "engine/FontRasterizer.h"

#include "media/NullFontRasterizer.h"

namespace engine {

namespace {
std::unique_ptr<FontRasterizer>& installed()
{
    static std::unique_ptr<FontRasterizer> rasterizer = std::make_unique<NullFontRasterizer>();
    return rasterizer;
}
} // namespace

FontRasterizer& FontRasterizer::current() { return *installed(); }

void FontRasterizer::setCurrent(std::unique_ptr<FontRasterizer> rasterizer)
{
    // Null brings the default back. The previous rasterizer is destroyed here, so references from
    // current() must not be kept across this call.
    installed() = rasterizer ? std::move(rasterizer) : std::make_unique<NullFontRasterizer>();
}

} // namespace engine
