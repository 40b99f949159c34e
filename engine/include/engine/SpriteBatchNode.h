#pragma once

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Texture2D.h"

#include <string>

namespace engine {

// A parent for sprites of one texture. The renderer batches consecutive draws itself, so this
// node keeps the texture (and the sprite-sheet habit of the game code) and draws its children
// in the usual order.
class SpriteBatchNode : public Node {
public:
    SpriteBatchNode() = default;
    static constexpr unsigned kDefaultCapacity = 29;

    // Null when the picture cannot be loaded.
    static SpriteBatchNode* create(const std::string& file, unsigned capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = kDefaultCapacity);

    bool initWithTexture(Texture2D* texture, unsigned capacity);

    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture) { texture_ = texture; }
    unsigned getCapacity() const { return capacity_; }

private:
    RefPtr<Texture2D> texture_;
    unsigned capacity_ = kDefaultCapacity;
};

} // namespace engine
