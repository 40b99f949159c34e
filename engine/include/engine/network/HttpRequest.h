#pragma once

#include "engine/Ref.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class HttpResponse;

// What to send and whom to tell. Filled on the engine thread, then handed to HttpClient::send.
class HttpRequest : public Ref {
public:
    enum class Type { kGet, kPost };
    // Runs on the engine thread with the finished exchange.
    using ResponseCallback = std::function<void(HttpResponse* response)>;

    static HttpRequest* create();
    bool init() { return true; }

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    // The POST body, sent as given.
    void setRequestData(const char* data, std::size_t size) { data_.assign(data, size); }
    const std::string& getRequestData() const { return data_; }
    // Whole header lines, such as "Content-Type: application/json".
    void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }
    void setResponseCallback(ResponseCallback callback) { callback_ = std::move(callback); }
    const ResponseCallback& getResponseCallback() const { return callback_; }

private:
    std::string url_;
    Type type_ = Type::kGet;
    std::string data_;
    std::vector<std::string> headers_;
    std::string tag_;
    ResponseCallback callback_;
};

} // namespace engine
