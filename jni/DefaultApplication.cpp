#include "DefaultApplication.h"

#include "engine/Application.h"

// The game's application class is written alongside; until it is in the tree the library
// starts nothing.
#if __has_include("wbr/app/GameApplication.h")
#include "wbr/app/GameApplication.h"

std::unique_ptr<engine::Application> makeDefaultApplication() { return std::make_unique<GameApplication>(); }
#else
std::unique_ptr<engine::Application> makeDefaultApplication() { return nullptr; }
#endif
