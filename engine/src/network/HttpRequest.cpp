/*
 * Creates autoreleased requests, so callers must retain those they keep.
 */
#include "engine/network/HttpRequest.h"

namespace engine {

HttpRequest* HttpRequest::create() { return createAutoreleased<HttpRequest>(); }

} // namespace engine
