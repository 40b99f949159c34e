/*
 * Creates a node that holds a texture and a capacity, taking the texture either directly or from
 * the cache by file name.
 */
#include "engine/SpriteBatchNode.h"

#include "engine/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned capacity)
{
    return createWithTexture(TextureCache::getInstance()->addImage(file), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity)
{
    auto* batch = new SpriteBatchNode();
    // A missing texture, including one from a failed file load, ends here and returns null.
    if (!batch->initWithTexture(texture, capacity)) {
        delete batch;
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned capacity)
{
    if (!texture || !Node::init()) return false;
    texture_ = texture;
    capacity_ = capacity;
    return true;
}

} // namespace engine
