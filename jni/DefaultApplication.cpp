/*
 * Passes on the game's application as an engine::Application, ownership included.
 */
#include "DefaultApplication.h"

#include "wbr/app/GameApplication.h"

#include "engine/Application.h"

std::unique_ptr<engine::Application> makeDefaultApplication() { return makeGameApplication(); }
