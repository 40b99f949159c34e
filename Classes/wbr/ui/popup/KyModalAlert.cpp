/*
 * Supplies the resume prompt as an empty function that ignores its arguments.
 */
#include "wbr/ui/popup/KyModalAlert.h"

void KyModalAlert::KyPopupForResumeGame(KyLayer*, KyScene*, const std::function<void()>&) {}
