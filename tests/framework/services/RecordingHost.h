#pragma once

#include "wbr/services/NativeHost.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Installs a NativeHost that records every call; handlers answer only the methods given, so
// the others behave as failed lookups. Removed again on destruction.
class RecordingHost {
public:
    using Method = std::pair<std::string, std::string>; // name, JNI signature

    explicit RecordingHost(std::initializer_list<Method> voidMethods = {}, bool networkUp = true)
    {
        auto host = std::make_unique<NativeHost>();
        host_ = host.get();
        host_->setRecording(true);
        for (const auto& [name, signature] : voidMethods) answer(name, signature);
        host_->setBoolHandler("isNetworkConnected", "()Z", [networkUp](const auto&) { return networkUp; });
        HostBridge::install(std::move(host));
    }
    ~RecordingHost() { HostBridge::install(nullptr); }
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    void answer(const std::string& name, const std::string& signature)
    {
        host_->setVoidHandler(name, signature, [](const auto&) {});
    }
    NativeHost& host() { return *host_; }

    // "method(signature) arg1|arg2" for each call that reached a handler.
    std::vector<std::string> handledCalls() const
    {
        std::vector<std::string> lines;
        for (const auto& call : host_->recordedCalls()) {
            if (!call.handled) continue;
            std::string line = call.method + call.signature;
            for (std::size_t i = 0; i < call.arguments.size(); ++i) line += (i ? "|" : " ") + call.arguments[i];
            lines.push_back(line);
        }
        return lines;
    }
    void clear() { host_->clearRecordedCalls(); }

private:
    NativeHost* host_;
};
