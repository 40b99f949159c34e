#pragma once

#include "wbr/screens/GestureRecognizer.h"

// Reports every movement of a touch that began inside the watched area.
class PanGestureRecognizer : public GestureRecognizer {
public:
    static PanGestureRecognizer* create();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
};
