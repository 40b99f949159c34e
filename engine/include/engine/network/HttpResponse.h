#pragma once

#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/network/HttpRequest.h"

#include <string>
#include <vector>

namespace engine {

// The outcome of one request, handed to its callback on the engine thread.
class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request) : request_(request) {}

    HttpRequest* getHttpRequest() const { return request_.get(); }
    // True only when the exchange completed with a 2xx status.
    bool isSucceed() const { return succeeded_; }
    // 0 when no answer arrived.
    long getResponseCode() const { return responseCode_; }
    const std::vector<char>& getResponseData() const { return data_; }
    std::string getResponseDataString() const { return {data_.begin(), data_.end()}; }
    // Why it failed: the transfer error, or the HTTP status; empty on success.
    const std::string& getErrorBuffer() const { return errorText_; }

    void setSucceed(bool succeeded) { succeeded_ = succeeded; }
    void setResponseCode(long code) { responseCode_ = code; }
    void setResponseData(std::vector<char> data) { data_ = std::move(data); }
    void setErrorBuffer(const std::string& text) { errorText_ = text; }

private:
    RefPtr<HttpRequest> request_;
    bool succeeded_ = false;
    long responseCode_ = 0;
    std::vector<char> data_;
    std::string errorText_;
};

} // namespace engine
