#pragma once

#include "engine/Layer.h"
#include "engine/RefPtr.h"

namespace engine {
class Label;
}

// The resume countdown's overlay: one big centred message. While visible it claims every touch.
class KyCountDownLayer : public engine::Layer {
public:
    static KyCountDownLayer* create();
    bool init() override;

    // Shows `text` and makes the label visible.
    virtual void setMessage(const char* text);
    // Touch handling follows visibility.
    void setVisible(bool visible) override;

    bool onTouchBegan(engine::Touch* touch) override;

    engine::Label* getMessageLabel() const { return messageLabel.get(); }

private:
    KyCountDownLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    engine::RefPtr<engine::Label> messageLabel;
};
