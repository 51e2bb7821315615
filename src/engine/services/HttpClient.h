#pragma once
// JSON posts to the game's servers, made on a background worker; the reply is handed to a
// completion on the main thread. HTTPS certificates and host names are always verified.
//
//   HttpClient http;
//   http.PostJson("https://example.com/api", R"({"uid":"42"})", [](const HttpReply& reply) {
//       if (reply.received()) Use(reply.status, reply.body);
//       else Log::Error(std::string("post failed: ") + HttpErrorName(reply.error));
//   });
//
// Nothing here logs a URL, a header or a body: those may carry the player's identity or tokens.
#include "engine/core/TaskRunner.h"
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>

namespace qf {

// Why no reply arrived. The names follow the usual network-exception statuses, so that a
// client's failure message can name one.
enum class HttpError {
    None,
    Timeout,
    NameResolutionFailure,
    ProxyNameResolutionFailure,
    ConnectFailure,
    TrustFailure,          // the server's certificate or host name did not verify
    SecureChannelFailure,  // any other TLS failure
    SendFailure,
    ReceiveFailure,
    MessageLengthLimitExceeded,  // the reply was larger than HttpPostOptions::maxReplyBytes
    RequestCanceled,             // the task runner shut down during the transfer
    InvalidRequest,              // a malformed URL, a scheme other than http/https, a bad proxy
    UnknownError,
};
const char* HttpErrorName(HttpError error);

struct HttpReply {
    long status = 0;         // the HTTP status code; 0 when no complete reply arrived
    std::string body;        // the reply body; empty when no complete reply arrived
    HttpError error = HttpError::None;
    std::string errorText;   // a readable description of `error`, empty without one

    // A whole reply arrived, whatever its status code.
    bool received() const { return error == HttpError::None && status != 0; }
    bool timedOut() const { return error == HttpError::Timeout; }
};

struct HttpPostOptions {
    int timeoutMs = 5000;          // for the whole exchange, connecting included
    std::string proxyHost;         // send through this HTTP proxy when not empty
    int proxyPort = 0;
    std::string caBundlePath;      // trusted authorities (a PEM file); empty for the system's
    size_t maxReplyBytes = 8u << 20;
};

class HttpClient {
public:
    using Completion = std::function<void(const HttpReply&)>;

    explicit HttpClient(TaskRunner& runner = TaskRunner::Shared());

    // POSTs `jsonBody` (UTF-8 JSON text) with Content-Type application/json and returns at once.
    // `done` runs on the main thread when the runner's completion queue is drained; every post
    // gets exactly one completion unless the runner shuts down first.
    void PostJson(std::string url, std::string jsonBody, Completion done, HttpPostOptions options = {});

    // The exchange itself, on the calling thread (what PostJson runs on a worker). `cancel`, when
    // given, ends the transfer early once it becomes true.
    static HttpReply PostJsonNow(const std::string& url, const std::string& jsonBody, const HttpPostOptions& options,
                                 const std::atomic<bool>* cancel = nullptr);

private:
    TaskRunner& runner_;
};

}  // namespace qf
