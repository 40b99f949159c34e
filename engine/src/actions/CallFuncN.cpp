#include "engine/actions/CallFuncN.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function)
{
    return createAutoreleased<CallFuncN>(std::move(function));
}

bool CallFuncN::init(std::function<void(Node*)> function)
{
    function_ = std::move(function);
    return true;
}

void CallFuncN::update(float)
{
    // A copy, in case the call destroys this action.
    if (auto function = function_) function(getTarget());
}

CallFuncN* CallFuncN::clone() const { return create(function_); }

} // namespace engine
