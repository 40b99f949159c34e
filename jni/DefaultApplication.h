#pragma once

#include <memory>

namespace engine {
class Application;
}

// The game's application, the one the library starts.
std::unique_ptr<engine::Application> makeDefaultApplication();
