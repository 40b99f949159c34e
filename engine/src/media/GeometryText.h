#pragma once

#include "engine/Geometry.h"

#include <optional>
#include <string>

namespace engine {

// Plist geometry strings: "{x,y}", "{w,h}", "{{x,y},{w,h}}"; spaces and fractions allowed.
std::optional<Point> pointFromText(const std::string& text);
std::optional<Size> sizeFromText(const std::string& text);
std::optional<Rect> rectFromText(const std::string& text);

} // namespace engine
