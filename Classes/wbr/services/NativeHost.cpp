/*
 * Serves host calls from two handler tables, one per return type, and can log them. A call checks
 * its arguments against the signature, copies the handler out under the mutex, records the call,
 * and only then runs the handler unlocked. The same mutex guards the tables, the recording flag
 * and the recorded calls.
 */
#include "wbr/services/NativeHost.h"

#include "engine/Log.h"

namespace {

// A handler registered under a malformed key could never be reached; say so at once.
void checkSignature(const std::string& method, const std::string& signature, char returnType)
{
    // The shortest signature that passes is "()V" or "()Z", three characters; the last one must be
    // the return type of the table being filled.
    const bool wellFormed = signature.size() >= 3 && signature.front() == '(' && signature.back() == returnType;
    ENGINE_ASSERT(wellFormed, "host handler " + method + " has signature " + signature);
}

// Arguments that do not fit the signature are a caller's mistake; the call then fails.
bool argumentsFit(const std::string& method, const std::string& signature, std::size_t count, char returnType)
{
    const bool fit = HostBridge::signatureMatches(signature, count, returnType);
    ENGINE_ASSERT(fit, "host call " + method + " " + signature + " with " + std::to_string(count) + " arguments");
    return fit;
}

} // namespace

void NativeHost::setVoidHandler(const std::string& method, const std::string& signature, VoidHandler handler)
{
    checkSignature(method, signature, 'V');
    std::lock_guard<std::mutex> lock(mutex_);
    // An empty handler also replaces the old one, and calls under this key then count as not
    // found.
    voidHandlers_[{method, signature}] = std::move(handler);
}

void NativeHost::setBoolHandler(const std::string& method, const std::string& signature, BoolHandler handler)
{
    checkSignature(method, signature, 'Z');
    std::lock_guard<std::mutex> lock(mutex_);
    boolHandlers_[{method, signature}] = std::move(handler);
}

void NativeHost::removeHandler(const std::string& method, const std::string& signature)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // One key is erased from both tables, so the caller need not say which kind it was; an absent
    // key is no error.
    voidHandlers_.erase({method, signature});
    boolHandlers_.erase({method, signature});
}

void NativeHost::setRecording(bool recording)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Switching recording off keeps the calls gathered so far; clearRecordedCalls() drops them.
    recording_ = recording;
}

std::vector<NativeHost::Call> NativeHost::recordedCalls() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy made under the lock, so later calls do not alter what the caller is reading.
    return calls_;
}

void NativeHost::clearRecordedCalls()
{
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

bool NativeHost::callVoid(const std::string& method, const std::string& signature, const Arguments& arguments)
{
    // Stays empty when the arguments do not fit or no handler is registered; both cases are
    // recorded as unhandled and return false.
    VoidHandler handler;
    if (argumentsFit(method, signature, arguments.size(), 'V')) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = voidHandlers_.find({method, signature});
        if (found != voidHandlers_.end()) handler = found->second;
    }
    record(method, signature, arguments, static_cast<bool>(handler));
    // Called without the lock: a handler may call the host again or change the table.
    if (handler) handler(arguments);
    return static_cast<bool>(handler);
}

bool NativeHost::callBool(const std::string& method, const std::string& signature, const Arguments& arguments,
                          bool* found)
{
    BoolHandler handler;
    if (argumentsFit(method, signature, arguments.size(), 'Z')) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto entry = boolHandlers_.find({method, signature});
        if (entry != boolHandlers_.end()) handler = entry->second;
    }
    record(method, signature, arguments, static_cast<bool>(handler));
    // Set before the handler runs. It lets the caller tell a handler that answered false from a
    // failed lookup.
    if (found) *found = static_cast<bool>(handler);
    return handler ? handler(arguments) : false;
}

void NativeHost::record(const std::string& method, const std::string& signature, const Arguments& arguments,
                        bool handled)
{
    // Takes the lock itself, so callers must have released theirs: std::mutex cannot be locked
    // twice by one thread. Recording comes before the handler, so nested calls are listed after
    // the outer one.
    std::lock_guard<std::mutex> lock(mutex_);
    if (recording_) calls_.push_back({method, signature, arguments, handled});
}
