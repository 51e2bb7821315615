/*
 * Runs one blocking HTTP exchange per post on the shared task runner and turns its outcome into a
 * ServerTask. Post moves the request into the worker's task, Exchange does the network part and
 * sorts the outcomes, and the completion receives the result. The worker shares the caller's
 * time-out flag and the runner's stop token with other threads; the in-flight count is a plain
 * int, changed in Post and in the completion but not on the worker.
 */
#include "game/services/ServerPost.h"
#include "engine/core/Log.h"
#include "engine/core/TaskRunner.h"
#include "engine/services/HttpClient.h"
#include <charconv>
#include <exception>
#include <string>

namespace qf {
namespace {

// "host:port" with a decimal port from 1 to 65535; the parts are logged as they are split.
bool SplitProxyAddress(const std::string& address, std::string& host, int& port) {
    Log::Info("打点启用代理:" + address);
    const size_t colon = address.find(':');
    host = address.substr(0, colon);
    Log::Info("(addressArr[0]:" + host);
    // Without a colon, substr has put the whole text in host; no default port is assumed.
    if (colon == std::string::npos) return false;
    const std::string portText = address.substr(colon + 1);
    Log::Info("(addressArr[1]:" + portText);
    if (host.empty() || portText.find(':') != std::string::npos) return false;
    const char* end = portText.data() + portText.size();
    auto [last, error] = std::from_chars(portText.data(), end, port);
    // The port text must be used up to its end: "8080x" stops early, "70000" parses but is out of
    // range, and an empty port is a parse error.
    return error == std::errc() && last == end && port >= 1 && port <= 65535;
}

// The URL as logged: a user name and password in it are replaced by "***".
std::string WithoutCredentials(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    const size_t hostStart = scheme + 3;
    const size_t hostEnd = url.find_first_of("/?#", hostStart);
    const size_t at = url.rfind('@', hostEnd == std::string::npos ? url.size() : hostEnd);
    if (at == std::string::npos || at < hostStart) return url;
    return url.substr(0, hostStart) + "***" + url.substr(at);
}

ServerTask Faulted(const std::string& why) {
    Log::Error(why);
    return {ServerTaskStatus::Faulted, std::nullopt};
}

ServerTask Exchange(const ServerClientMessages& messages, std::atomic<bool>& timeOut, const ServerRequest& request,
                    const std::atomic<bool>* cancel) {
    Log::Info(messages.url + WithoutCredentials(request.url));
    HttpPostOptions options;
    options.timeoutMs = ServerPost::kTimeoutMs;
    options.caBundlePath = request.caFile;
    options.maxReplyBytes = ServerPost::kMaxReplyBytes;
    if (!request.proxyAddress.empty() && !SplitProxyAddress(request.proxyAddress, options.proxyHost, options.proxyPort))
        return Faulted(std::string(messages.client) + ": the proxy address \"" + request.proxyAddress +
                       "\" is not host:port; nothing is sent");
    const HttpReply reply = HttpClient::PostJsonNow(request.url, request.body, options, cancel);
    if (reply.timedOut()) {
        Log::Warning(messages.timeout);
        timeOut = true;
        return {ServerTaskStatus::Successful, std::nullopt};
    }
    // Must stay ahead of the general failure branch below, which ends as Successful; a request
    // that cannot be made has to end as Faulted.
    if (reply.error == HttpError::InvalidRequest)
        return Faulted(std::string(messages.failure) + "InvalidRequest (" + reply.errorText + ")");
    if (!reply.received()) {
        Log::Warning(std::string(messages.failure) + HttpErrorName(reply.error) + " (" + reply.errorText + ")");
        return {ServerTaskStatus::Successful, std::nullopt};
    }
    if (reply.status != 200) {
        Log::Warning(std::string(messages.failure) + "ProtocolError (HTTP " + std::to_string(reply.status) + ")");
        return {ServerTaskStatus::Successful, std::nullopt};
    }
    return {ServerTaskStatus::Successful, reply.body};
}

}  // namespace

void ServerPost::Post(const ServerClientMessages& messages, std::atomic<bool>& timeOut, ServerRequest request,
                      Completion done) {
    TaskRunner& runner = TaskRunner::Shared();
    ++inFlight_;
    // The message texts are copied as pointers and timeOut is held by reference, so both must
    // outlive the task.
    runner.Run(
        [messages, &timeOut, request = std::move(request), cancel = runner.stopToken()]() -> ServerTask {
            // An exception from the exchange becomes a Faulted result here, so the completion has
            // a state to look at.
            try {
                return Exchange(messages, timeOut, request, cancel.get());
            } catch (const std::exception& e) {
                return Faulted(std::string(messages.failure) + e.what());
            } catch (...) {
                return Faulted(std::string(messages.failure) + "unknown error");
            }
        },
        [done = std::move(done)](ServerTask task) {
            // Counted down first, so a completion that asks InFlight() no longer finds its own
            // post in it.
            --inFlight_;
            if (done) done(task);
        });
}

}  // namespace qf
