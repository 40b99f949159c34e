#pragma once

#include "engine/Application.h"

#include <memory>

struct DesktopOptions;

// The application the desktop program runs.
std::unique_ptr<engine::Application> createDesktopApplication(const DesktopOptions& options);
