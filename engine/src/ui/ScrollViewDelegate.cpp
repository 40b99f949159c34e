#include "engine/ScrollViewDelegate.h"

namespace engine {

void ScrollViewDelegate::scrollViewDidScroll(ScrollView* /*view*/) {}

void ScrollViewDelegate::scrollViewDidZoom(ScrollView* /*view*/) {}

} // namespace engine
