/*
 * Keeps a process-wide pointer to the one live application: the constructor claims the slot and
 * the destructor empties it again.
 */
#include "engine/Application.h"

#include "engine/Log.h"

namespace engine {

namespace {
Application* instance = nullptr;
}

Application::Application()
{
    ENGINE_ASSERT(instance == nullptr, "only one application may exist");
    instance = this;
}

Application::~Application()
{
    if (instance == this) instance = nullptr;
}

Application* Application::getInstance() { return instance; }

} // namespace engine
