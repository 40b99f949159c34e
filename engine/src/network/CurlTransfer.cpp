/*
 * Carries out one blocking HTTP exchange with a libcurl easy handle. performTransfer builds the
 * handle and header list, applyOptions configures them, and the two callbacks reach the caller's
 * sinks through a TransferContext on the stack. Calls share nothing but the one-time library
 * setup, so different threads can each run their own.
 */
#include "network/CurlTransfer.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace engine::network {

namespace {

// Borrows the caller's objects, which must live until curl_easy_perform returns.
struct TransferContext {
    const DataSink* sink;
    const ProgressSink* progress;
    const std::atomic<bool>* cancel;
    bool sinkFailed = false;
};

// Recording the refusal lets the caller tell a full disk from a network failure.
std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* context = static_cast<TransferContext*>(user);
    const std::size_t bytes = size * count;
    if (!(*context->sink)(data, bytes)) {
        context->sinkFailed = true;
        return 0; // makes the library stop with a write error
    }
    return bytes;
}

// The library also calls this while no data arrives, so cancelling works on a stalled connection.
// It passes the total first, whereas the sink takes the received count first.
int reportProgress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t)
{
    auto* context = static_cast<TransferContext*>(user);
    if (context->cancel && context->cancel->load()) return 1;
    // An empty std::function would throw if called, and the sink is optional.
    if (*context->progress) (*context->progress)(received, total);
    return 0;
}

using EasyHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// The library copies the URL but keeps plain pointers to the body, headers, context and error
// buffer, so these must outlive the transfer.
void applyOptions(CURL* curl, const TransferRequest& request, curl_slist* headers, TransferContext* context,
                  char* errorBuffer)
{
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Without this limit a redirect could lead to another protocol.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L); // signals are not thread-safe
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, context);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, reportProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, context);
    // Progress calls are off by default, and without them cancel would never be checked.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    if (request.connectTimeout > 0) curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long{request.connectTimeout});
    if (request.readTimeout > 0) {
        // With a readTimeout of 30, the transfer fails after 30 seconds below one byte per second;
        // a long download that keeps moving is not cut off.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long{request.readTimeout});
    }
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        // An explicit size lets the body contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
}

std::string describeFailure(CURLcode code, const char* errorBuffer)
{
    // The library does not fill the buffer for every error; it starts zeroed, so an empty one is
    // recognisable.
    return errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
}

} // namespace

void initialiseTransfers()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

TransferResult performTransfer(const TransferRequest& request, const DataSink& sink, const ProgressSink& progress,
                               const std::atomic<bool>* cancel)
{
    initialiseTransfers();
    TransferResult result;
    EasyHandle curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        result.errorText = "could not start a transfer";
        return result;
    }
    curl_slist* headerList = nullptr;
    for (const std::string& header : request.headers) {
        // A failed append returns null and leaves the list intact, so overwriting the pointer
        // would leak it.
        if (curl_slist* extended = curl_slist_append(headerList, header.c_str())) headerList = extended;
    }
    HeaderList headers(headerList, curl_slist_free_all);

    TransferContext context{&sink, &progress, cancel};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    applyOptions(curl.get(), request, headers.get(), &context, errorBuffer);
    const CURLcode code = curl_easy_perform(curl.get());
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &result.statusCode);
    result.sinkFailed = context.sinkFailed;
    // A 404 is completed but not succeeded, and its text becomes "HTTP status 404".
    result.completed = code == CURLE_OK;
    if (!result.completed)
        result.errorText = describeFailure(code, errorBuffer);
    else if (!result.succeeded())
        result.errorText = "HTTP status " + std::to_string(result.statusCode);
    return result;
}

} // namespace engine::network
