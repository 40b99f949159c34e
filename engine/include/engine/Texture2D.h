#pragma once

#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/PixelFormat.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"

#include <string>

namespace engine {

struct DecodedImage;

// A picture the renderer can draw. Keeps its pixels so it can be uploaded again when the
// director's renderer changes or after reloadAllTextures(). Sizes: pixels unless named points.
class Texture2D : public Ref {
public:
    // In the default pixel format unless one is given.
    static Texture2D* createWithImage(const Image& image);
    static Texture2D* createWithImage(const Image& image, PixelFormat format);
    static Texture2D* createWithDecodedImage(const DecodedImage& decoded);
    static Texture2D* createWithDecodedImage(const DecodedImage& decoded, PixelFormat format);

    bool initWithDecodedImage(const DecodedImage& decoded, PixelFormat format);

    int getPixelsWide() const { return image_.width; }
    int getPixelsHigh() const { return image_.height; }
    Size getContentSizeInPixels() const;
    // Pixels ÷ the director's content scale factor.
    Size getContentSize() const;
    // False for a size-only texture (headless decoding of PNG/JPEG).
    bool hasPixels() const { return !image_.rgba.empty(); }
    bool isOpaque() const { return !image_.hasTransparency; }
    // The source file stored premultiplied colours; the renderer is given straight alpha.
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    PixelFormat getPixelFormat() const { return format_; }
    const Image& getImage() const { return image_; }

    // Uploads on first use and again whenever the director's renderer is another one.
    TextureHandle getHandle();
    // Drops the upload so the next getHandle() uploads again.
    void invalidateHandle();

    // Format given to textures created from now on (RGBA8888 at start).
    static void setDefaultPixelFormat(PixelFormat format);
    static PixelFormat getDefaultPixelFormat();

    // A renderer that is going away calls this so no texture keeps its handles.
    static void forgetRenderer(const Renderer* renderer);

    ~Texture2D() override;

private:
    Texture2D();
    void releaseHandle();

    Image image_;
    PixelFormat format_ = PixelFormat::kRGBA8888;
    bool premultiplied_ = false;
    TextureHandle handle_;
    Renderer* uploadedTo_ = nullptr;
};

} // namespace engine
