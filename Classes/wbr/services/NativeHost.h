#pragma once

#include "wbr/services/HostBridge.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// A host made of C++ handlers keyed by (method name, JNI signature), for the desktop program
// and for tests. A call whose key has no handler is a failed lookup, as with a real host.
class NativeHost : public HostBridge {
public:
    using Arguments = std::vector<std::string>;
    using VoidHandler = std::function<void(const Arguments&)>;
    using BoolHandler = std::function<bool(const Arguments&)>;

    // One host call as it was made, kept while recording is on.
    struct Call {
        std::string method;
        std::string signature;
        Arguments arguments;
        bool handled = false;
    };

    // Replaces any handler under the same key; the signature must return 'V' or 'Z' to match.
    void setVoidHandler(const std::string& method, const std::string& signature, VoidHandler handler);
    void setBoolHandler(const std::string& method, const std::string& signature, BoolHandler handler);
    void removeHandler(const std::string& method, const std::string& signature);

    void setRecording(bool recording);
    std::vector<Call> recordedCalls() const;
    void clearRecordedCalls();

    bool callVoid(const std::string& method, const std::string& signature, const Arguments& arguments) override;
    bool callBool(const std::string& method, const std::string& signature, const Arguments& arguments,
                  bool* found = nullptr) override;

private:
    using Key = std::pair<std::string, std::string>;

    void record(const std::string& method, const std::string& signature, const Arguments& arguments, bool handled);

    mutable std::mutex mutex_;
    std::map<Key, VoidHandler> voidHandlers_;
    std::map<Key, BoolHandler> boolHandlers_;
    bool recording_ = false;
    std::vector<Call> calls_;
};
