/*
 * Posts JSON with libcurl and turns the outcome into an HttpReply. PostJson moves its arguments
 * into a task that runs PostJsonNow on the runner, then passes the reply to the completion.
 * PostJsonNow uses a new curl handle for each call, and its callbacks OnData and OnProgress share
 * one Transfer with it. After the transfer, Classify maps curl's result code to an HttpError. A
 * status such as 404 or a redirect is still a received reply, because curl is not told to fail on
 * the one or follow the other.
 */
#include "engine/services/HttpClient.h"
#include <curl/curl.h>
#include <exception>
#include <memory>
#include <mutex>

namespace qf {
namespace {

// Global set-up must not race with other curl use, so it runs once. The constructor and
// PostJsonNow both come here, because the static PostJsonNow can be called without a client.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What the callbacks see of one exchange. `cancel` is not owned, may be null and must stay valid
// until curl_easy_perform returns.
struct Transfer {
    std::string body;
    size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

// curl calls this for each piece of the body and takes a return value other than the piece's size
// as an error. The limit is checked before appending, so the body never exceeds it: with maxBytes
// 100 and 80 bytes held, 20 more fit, but 21 set tooLarge and end the transfer.
size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0;  // ends the transfer with CURLE_WRITE_ERROR
    }
    try {
        transfer->body.append(data, bytes);
    } catch (...) {  // nothing may unwind through curl
        // tooLarge stays false here, so running out of memory is reported as UnknownError and not
        // as an oversized reply.
        return 0;
    }
    return bytes;
}

// A nonzero result makes curl stop with CURLE_ABORTED_BY_CALLBACK, which Classify turns into
// RequestCanceled.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    return transfer->cancel && transfer->cancel->load() ? 1 : 0;
}

// Needs the Transfer as well as the code, because CURLE_WRITE_ERROR alone does not say why OnData
// refused the data.
HttpError Classify(CURLcode code, const Transfer& transfer) {
    switch (code) {
        case CURLE_OK: return HttpError::None;
        case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
        case CURLE_COULDNT_RESOLVE_HOST: return HttpError::NameResolutionFailure;
        case CURLE_COULDNT_RESOLVE_PROXY: return HttpError::ProxyNameResolutionFailure;
        case CURLE_COULDNT_CONNECT: return HttpError::ConnectFailure;
        case CURLE_PEER_FAILED_VERIFICATION:
        // An unreadable caBundlePath ends up here too, so TrustFailure can also mean a local
        // configuration problem.
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
            return HttpError::TrustFailure;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_USE_SSL_FAILED:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_CRL_BADFILE:
            return HttpError::SecureChannelFailure;
        case CURLE_SEND_ERROR: return HttpError::SendFailure;
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_WEIRD_SERVER_REPLY:
            return HttpError::ReceiveFailure;
        case CURLE_WRITE_ERROR: return transfer.tooLarge ? HttpError::MessageLengthLimitExceeded : HttpError::UnknownError;
        case CURLE_ABORTED_BY_CALLBACK: return HttpError::RequestCanceled;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return HttpError::InvalidRequest;
        default: return HttpError::UnknownError;
    }
}

// Status stays 0 and the body empty, so received() is false for these replies.
HttpReply Failure(HttpError error, std::string text) {
    HttpReply reply;
    reply.error = error;
    reply.errorText = std::move(text);
    return reply;
}

// Lets each early return of PostJsonNow release the handle.
struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

const char* HttpErrorName(HttpError error) {
    switch (error) {
        case HttpError::None: return "None";
        case HttpError::Timeout: return "Timeout";
        case HttpError::NameResolutionFailure: return "NameResolutionFailure";
        case HttpError::ProxyNameResolutionFailure: return "ProxyNameResolutionFailure";
        case HttpError::ConnectFailure: return "ConnectFailure";
        case HttpError::TrustFailure: return "TrustFailure";
        case HttpError::SecureChannelFailure: return "SecureChannelFailure";
        case HttpError::SendFailure: return "SendFailure";
        case HttpError::ReceiveFailure: return "ReceiveFailure";
        case HttpError::MessageLengthLimitExceeded: return "MessageLengthLimitExceeded";
        case HttpError::RequestCanceled: return "RequestCanceled";
        case HttpError::InvalidRequest: return "InvalidRequest";
        case HttpError::UnknownError: return "UnknownError";
    }
    // Reached only by a value outside the enumerators. Without a default case, compilers can warn
    // when a new enumerator is not named above.
    return "UnknownError";
}

HttpClient::HttpClient(TaskRunner& runner) : runner_(runner) { InitCurlOnce(); }

// The task owns its strings and options, since the caller's may be gone by the time it runs.
// Neither lambda captures `this`, so the client itself need not live until the reply arrives.
void HttpClient::PostJson(std::string url, std::string jsonBody, Completion done, HttpPostOptions options) {
    runner_.Run(
        [url = std::move(url), body = std::move(jsonBody), options = std::move(options),
         cancel = runner_.stopToken()]() -> HttpReply {
            // An exception becomes a failed reply, so the completion still hears of it.
            try {
                return PostJsonNow(url, body, options, cancel.get());
            } catch (const std::exception& e) {
                return Failure(HttpError::UnknownError, e.what());
            }
        },
        [done = std::move(done)](HttpReply reply) {
            if (done) done(reply);
        });
}

// Blocks the calling thread until the reply, an error, a cancellation or the timeout.
HttpReply HttpClient::PostJsonNow(const std::string& url, const std::string& jsonBody, const HttpPostOptions& options,
                                  const std::atomic<bool>* cancel) {
    InitCurlOnce();
    // Declared before the handle, which refers to them until it is cleaned up.
    Transfer transfer;
    transfer.maxBytes = options.maxReplyBytes;
    transfer.cancel = cancel;
    // Starts zeroed, so an empty first character later means that curl wrote no message of its
    // own.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) return Failure(HttpError::UnknownError, "the HTTP library could not start a request");
    std::unique_ptr<curl_slist, HeaderListDeleter> headers(
        curl_slist_append(nullptr, "Content-Type: application/json; charset=utf-8"));
    // No "Expect: 100-continue" round trip before larger bodies.
    curl_slist* last = headers ? curl_slist_append(headers.get(), "Expect:") : nullptr;
    // Appending to a non-empty list returns the same head, so `headers` still owns everything;
    // null means that one of the two appends failed.
    if (!last) return Failure(HttpError::UnknownError, "the HTTP library could not build the request headers");

    // curl reads a timeout of 0 as no limit at all, so zero and negative values become 1 ms.
    long timeoutMs = options.timeoutMs > 0 ? options.timeoutMs : 1;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    // Another scheme, such as file, fails with CURLE_UNSUPPORTED_PROTOCOL and is reported as
    // InvalidRequest.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // curl keeps this pointer without copying the text, so jsonBody must stay unchanged until the
    // transfer ends.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, jsonBody.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(jsonBody.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // required when several threads use curl
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate names the host; the peer check alone would accept a valid
    // certificate issued for another one.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caBundlePath.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, options.caBundlePath.c_str());
    // Without a proxy here, curl still follows its usual environment variables, such as
    // https_proxy.
    if (!options.proxyHost.empty()) {
        if (options.proxyPort <= 0 || options.proxyPort > 65535)
            return Failure(HttpError::InvalidRequest, "the proxy port is not between 1 and 65535");
        curl_easy_setopt(c, CURLOPT_PROXY, options.proxyHost.c_str());
        curl_easy_setopt(c, CURLOPT_PROXYPORT, static_cast<long>(options.proxyPort));
        curl_easy_setopt(c, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
    }
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    // curl calls OnProgress only while NOPROGRESS is 0, so cancelling depends on this line.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, cancel ? 0L : 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);

    CURLcode code = curl_easy_perform(c);
    HttpError error = Classify(code, transfer);
    if (error != HttpError::None) {
        // Prefers curl's detailed message over the general text for the code.
        std::string text = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
        if (error == HttpError::MessageLengthLimitExceeded)
            text = "the reply is larger than " + std::to_string(options.maxReplyBytes) + " bytes";
        // Whatever part of the body had arrived is dropped with the Transfer.
        return Failure(error, std::move(text));
    }
    HttpReply reply;
    // curl writes a long through this pointer, so HttpReply::status must keep that type.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply.status);
    reply.body = std::move(transfer.body);
    return reply;
}

}  // namespace qf
