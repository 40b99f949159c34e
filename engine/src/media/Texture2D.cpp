/*
 * Keeps a texture's image in main memory and uploads it only when getHandle is first called for
 * the director's current renderer. The create functions all end in the one that takes a decoded
 * image and a format, which returns an autoreleased texture or null. A handle belongs to the
 * renderer in uploadedTo_, and the two fields are set and cleared together.
 */
#include "engine/Texture2D.h"

#include "engine/Director.h"
#include "engine/ImageDecoder.h"
#include "media/PixelConversion.h"

#include <unordered_set>

namespace engine {

namespace {

// Read when a texture is created, so a change leaves existing textures as they are.
PixelFormat defaultFormat = PixelFormat::kRGBA8888;

// Every live texture, so a renderer going away can take its handles back from all of them.
std::unordered_set<Texture2D*>& liveTextures()
{
    // Built on first use, so it is ready even for a texture made during static initialisation.
    static std::unordered_set<Texture2D*> textures;
    return textures;
}

} // namespace

Texture2D::Texture2D() { liveTextures().insert(this); }

Texture2D::~Texture2D()
{
    releaseHandle();
    liveTextures().erase(this);
}

Texture2D* Texture2D::createWithImage(const Image& image) { return createWithImage(image, defaultFormat); }

Texture2D* Texture2D::createWithImage(const Image& image, PixelFormat format)
{
    DecodedImage decoded;
    decoded.image = image;
    return createWithDecodedImage(decoded, format);
}

Texture2D* Texture2D::createWithDecodedImage(const DecodedImage& decoded)
{
    return createWithDecodedImage(decoded, defaultFormat);
}

Texture2D* Texture2D::createWithDecodedImage(const DecodedImage& decoded, PixelFormat format)
{
    auto* texture = new Texture2D();
    if (!texture->initWithDecodedImage(decoded, format)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool Texture2D::initWithDecodedImage(const DecodedImage& decoded, PixelFormat format)
{
    if (decoded.image.empty()) return false;
    // Widened before multiplying so that large sizes do not overflow int; a 2 by 3 image needs 24
    // bytes.
    const std::size_t pixelBytes = static_cast<std::size_t>(decoded.image.width) * static_cast<std::size_t>(decoded.image.height) * 4;
    if (!decoded.sizeOnly && decoded.image.rgba.size() != pixelBytes) return false;
    // Runs after both checks, so rejected input leaves the texture's state unchanged.
    releaseHandle();
    image_ = decoded.image;
    premultiplied_ = decoded.sourceWasPremultiplied;
    format_ = format;
    if (hasPixels()) quantize(image_, format_);
    return true;
}

Size Texture2D::getContentSizeInPixels() const
{
    return Size(static_cast<float>(image_.width), static_cast<float>(image_.height));
}

Size Texture2D::getContentSize() const
{
    // At a scale factor of 2, 200 by 100 pixels become 100 by 50.
    return getContentSizeInPixels() / Director::getInstance()->getContentScaleFactor();
}

TextureHandle Texture2D::getHandle()
{
    Renderer* renderer = Director::getInstance()->getRenderer();
    // Also true after releaseHandle has cleared uploadedTo_, which makes the next call upload
    // again.
    if (renderer != uploadedTo_) {
        releaseHandle();
        if (renderer) handle_ = renderer->createTexture(image_);
        uploadedTo_ = renderer;
    }
    return handle_;
}

void Texture2D::invalidateHandle() { releaseHandle(); }

void Texture2D::releaseHandle()
{
    // Only the director's current renderer is known to be alive.
    if (handle_ && uploadedTo_ && uploadedTo_ == Director::getInstance()->getRenderer())
        uploadedTo_->destroyTexture(handle_);
    // Cleared even when nothing was destroyed, since a handle of another renderer is of no use
    // here.
    handle_ = TextureHandle();
    uploadedTo_ = nullptr;
}

void Texture2D::setDefaultPixelFormat(PixelFormat format) { defaultFormat = format; }

PixelFormat Texture2D::getDefaultPixelFormat() { return defaultFormat; }

// Compares the pointer without calling through it. The image stays, so getHandle can upload to the
// next renderer.
void Texture2D::forgetRenderer(const Renderer* renderer)
{
    for (Texture2D* texture : liveTextures()) {
        if (texture->uploadedTo_ != renderer) continue;
        texture->handle_ = TextureHandle();
        texture->uploadedTo_ = nullptr;
    }
}

} // namespace engine
