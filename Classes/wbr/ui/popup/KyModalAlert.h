#pragma once

#include <functional>

class KyLayer;
class KyScene;

// The framework's modal prompts.
class KyModalAlert {
public:
    KyModalAlert() = delete;

    // The prompt shown while a paused layer waits to resume. This game has no layer that can
    // pause, so it shows nothing and never calls `resume`.
    static void KyPopupForResumeGame(KyLayer* layer, KyScene* scene, const std::function<void()>& resume);
};
