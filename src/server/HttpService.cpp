/*
 * Serves the endpoints and the health check through an httplib server. Bind creates and configures
 * that server, so it must succeed before Run or Stop is called. A POST goes through the handler
 * made by AddPost: ReadBody collects the body, the endpoint answers from the store, and Respond
 * writes the reply. Errors raised by the library itself get their JSON body in the error handler,
 * and LogRequest writes the log line. Worker threads and the stopping thread share the atomic
 * members.
 */
#include "server/HttpService.h"
#include "server/AccountEndpoint.h"
#include "server/AdConfEndpoint.h"
#include "server/EventLogEndpoint.h"
#include "server/ServerLog.h"
#include "server/Store.h"
#include "server/StoreError.h"
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <thread>

namespace qf::server {
namespace {

using Clock = std::chrono::steady_clock;

// A connection serves this many requests before the server closes it, so that a busy client
// cannot keep one worker for good.
constexpr size_t kKeepAliveRequests = 100;
// A kept-alive connection holds its worker thread even while idle, so this bounds how long a
// silent client can occupy one.
constexpr time_t kKeepAliveSeconds = 5;

// When the request on this thread began (its headers were read); for the log line.
thread_local std::optional<Clock::time_point> tRequestStart;

// Counting by scope keeps the number right on early returns and exceptions too.
struct InFlight {
    explicit InFlight(std::atomic<int>& count) : count_(count) { ++count_; }
    ~InFlight() { --count_; }
    std::atomic<int>& count_;
};

void Respond(httplib::Response& res, const ApiReply& reply) {
    res.status = reply.status;
    res.set_content(reply.body, "application/json");
    // After a body that was refused half read, what follows on the connection is not a request.
    if (reply.status == 408 || reply.status == 413) res.set_header("Connection", "close");
}

bool Readable(const std::string& path) { return std::ifstream(path, std::ios::binary).good(); }

// Splits a timeout into the seconds and microseconds the library takes: 2500 ms becomes 2 and
// 500000.
void SetTimeout(std::chrono::milliseconds timeout, const std::function<void(time_t, time_t)>& set) {
    set(static_cast<time_t>(timeout.count() / 1000), static_cast<time_t>((timeout.count() % 1000) * 1000));
}

std::string Seconds(std::chrono::milliseconds ms) {
    std::string text = std::to_string(ms.count() / 1000.0);
    // 1500 ms gives "1.500000", cut to "1.5". 10000 ms gives "10.000000", cut to "10." and then
    // "10"; the dot protects the zeros before it.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

HttpService::HttpService(Store& store, HttpServiceSettings settings) : store_(store), settings_(std::move(settings)) {}

HttpService::~HttpService() = default;

bool HttpService::Bind(std::string& error) {
    if (!settings_.tlsCert.empty()) {
        // Checked one by one so that the error can name the file. The comma expression sets
        // `error` and returns false.
        for (const std::string* file : {&settings_.tlsCert, &settings_.tlsKey})
            if (!Readable(*file)) return error = "cannot read the TLS file " + *file, false;
        auto tls = std::make_unique<httplib::SSLServer>(settings_.tlsCert.c_str(), settings_.tlsKey.c_str());
        if (!tls->is_valid())
            return error = "cannot load the TLS certificate " + settings_.tlsCert + " with the key " + settings_.tlsKey +
                           " (not PEM, or the key does not belong to the certificate)",
                   false;
        // Clients that offer nothing newer than TLS 1.1 fail the handshake.
        SSL_CTX_set_min_proto_version(tls->ssl_context(), TLS1_2_VERSION);
        server_ = std::move(tls);
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    // Only SO_REUSEADDR: the library's default also sets SO_REUSEPORT, which lets a second
    // server start on a port already taken and silently share its connections.
    server_->set_socket_options([this](socket_t sock) {
        const int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // Kept for the second listen() call below.
        listenSocket_ = sock;
    });
    const int threads = settings_.threads;
    // The library calls this when its loop starts and then owns the pool.
    server_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    server_->set_payload_max_length(settings_.maxBodyBytes);
    // This limits each wait for data, not the whole request; ReadBody adds a deadline for the
    // body. Writing uses the same setting.
    SetTimeout(settings_.readTimeout, [&](time_t s, time_t us) { server_->set_read_timeout(s, us); });
    SetTimeout(settings_.readTimeout, [&](time_t s, time_t us) { server_->set_write_timeout(s, us); });
    // A reply goes out as soon as it is written, not after the client's delayed acknowledgement.
    server_->set_tcp_nodelay(true);
    server_->set_keep_alive_max_count(kKeepAliveRequests);
    server_->set_keep_alive_timeout(kKeepAliveSeconds);
    AddRoutes();

    // Cleared so that an older, unrelated error is not reported as the reason when binding fails.
    errno = 0;
    // bind_to_any_port returns the chosen port or -1, and a failed bind_to_port leaves port_ as it
    // was, so a positive port_ means success on both paths.
    if (settings_.port == 0) port_ = server_->bind_to_any_port(settings_.host);
    else if (server_->bind_to_port(settings_.host, settings_.port)) port_ = settings_.port;
    if (port_ > 0) {
        // The library listens with a backlog of 5, which drops new connections (the client
        // retries a second later) whenever a few dozen arrive at once; listening again on the
        // same socket raises the backlog to the system's limit.
        if (listenSocket_ >= 0) ::listen(listenSocket_, SOMAXCONN);
        return true;
    }
    error = "cannot listen on " + settings_.host + ":" + std::to_string(settings_.port) +
            (errno ? std::string(": ") + std::strerror(errno) : std::string());
    return false;
}

std::string HttpService::BaseUrl() const {
    const bool v6 = settings_.host.find(':') != std::string::npos;
    return std::string(settings_.tlsCert.empty() ? "http" : "https") + "://" + (v6 ? "[" : "") + settings_.host +
           (v6 ? "]" : "") + ":" + std::to_string(port_);
}

void HttpService::AddRoutes() {
    // Each request gets its own endpoint object, so requests on different threads share the store
    // but no endpoint state.
    AddPost(kAccountPath, [this](const std::string& body) { return AccountEndpoint(store_).Handle(body); });
    AddPost(kEventLogPath, [this](const std::string& body) { return EventLogEndpoint(store_).Handle(body); });
    AddPost(kAdConfPath, [this](const std::string& body) { return AdConfEndpoint(store_).Handle(body); });

    server_->Get(kHealthPath, [this](const httplib::Request&, httplib::Response& res) {
        InFlight counted(inFlight_);
        // The health check turns to 503 as soon as Stop() begins, while POST requests already
        // accepted are still answered normally.
        if (stopping_) {
            Respond(res, ApiReply::Error(503, "stopping", "the server is shutting down"));
            return;
        }
        try {
            // A failing store shows up as an exception here. Its text goes to the log; the reply
            // stays general.
            store_.Ping();
            Respond(res, ApiReply::Ok(nlohmann::ordered_json{{"status", "ok"}, {"requestsInFlight", inFlight_.load()}}
                                          .dump()));
        } catch (const std::exception& e) {
            ServerLog::Error(std::string("store: ") + e.what());
            Respond(res, ApiReply::Error(503, "store_unavailable", "the store cannot answer"));
        }
    });

    server_->set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        // The library calls this once the headers are read, on the same thread that later logs the
        // request. Unhandled lets normal routing go on.
        tRequestStart = Clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });

    // Failures the library answers itself (unknown paths, unreadable requests) get the same
    // JSON error body as the endpoints' own.
    server_->set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request& req,
                                                                      httplib::Response& res) {
        // A reply that already has a body came from this class's own handlers and must keep its
        // code and message.
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        ApiReply reply;
        const bool known = req.path == kAccountPath || req.path == kEventLogPath || req.path == kAdConfPath ||
                           req.path == kHealthPath;
        // The library reports 404 for a wrong method as well. A GET on the event log path thus
        // becomes 405 with "Allow: POST", while an unknown path stays 404.
        if (res.status == 404 && known) {
            reply = ApiReply::Error(405, "method_not_allowed", req.method + " is not served on " + req.path);
            res.set_header("Allow", req.path == kHealthPath ? "GET" : "POST");
        } else if (res.status == 404) {
            reply = ApiReply::Error(404, "not_found", "no such path: " + ServerLog::Printable(req.path));
        } else if (res.status == 413) {
            reply = ApiReply::Error(413, "body_too_large", "the request body is over the size limit");
        } else if (res.status == 414) {
            reply = ApiReply::Error(414, "uri_too_long", "the request path is too long");
        } else if (res.status == 400) {
            reply = ApiReply::Error(400, "bad_request", "the request is not readable HTTP, or its headers stopped arriving");
        } else {
            reply = ApiReply::Error(res.status, "http_error", "the request failed");
        }
        Respond(res, reply);
        return httplib::Server::HandlerResponse::Handled;
    }));

    server_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr error) {
        std::string what = "unknown exception";
        try {
            // Rethrowing is how the text is got out of an exception_ptr; anything not derived from
            // std::exception keeps the default text.
            if (error) std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        ServerLog::Error("request failed: " + what);
        Respond(res, ApiReply::Error(500, "internal_error", "the server failed on this request"));
    });

    server_->set_logger([this](const httplib::Request& req, const httplib::Response& res) { LogRequest(req, res); });
}

void HttpService::AddPost(const char* path, Endpoint endpoint) {
    // Taking a ContentReader leaves the body unread until ReadBody asks for it, so the limits
    // apply while the data arrives.
    server_->Post(path, [this, endpoint](const httplib::Request& req, httplib::Response& res,
                                         const httplib::ContentReader& reader) {
        InFlight counted(inFlight_);
        std::string body;
        ApiReply reply;
        // When ReadBody fails, `reply` already holds the error and the endpoint is not called.
        if (ReadBody(req, res, reader, body, reply)) {
            try {
                reply = endpoint(body);
            } catch (const StoreError& e) {
                ServerLog::Error(std::string("store: ") + e.what());
                reply = ApiReply::Error(503, "store_unavailable", "the store cannot answer now; try again later");
            } catch (const std::exception& e) {
                ServerLog::Error(std::string("request failed: ") + e.what());
                reply = ApiReply::Error(500, "internal_error", "the server failed on this request");
            }
        }
        Respond(res, reply);
    });
}

bool HttpService::ReadBody(const httplib::Request& req, const httplib::Response& res,
                           const httplib::ContentReader& reader, std::string& body, ApiReply& error) const {
    // Without it a client sending one byte every 4 s would never reach the default 5 s read
    // timeout. With the default settings the body must be in after 10 s.
    const auto deadline = Clock::now() + settings_.requestTimeout;
    bool tooLarge = false;
    bool late = false;
    const bool complete = reader([&](const char* data, size_t length) {
        // Returning false makes the reader stop. This runs when data arrives; a silent connection
        // is ended by the read timeout instead.
        if (Clock::now() > deadline) return late = true, false;
        // The rest of an oversized body is read and dropped (until the deadline), so that the
        // connection is left at the start of the next request.
        if (tooLarge || body.size() + length > settings_.maxBodyBytes) return tooLarge = true, true;
        body.append(data, length);
        return true;
    });
    // An oversized body can also be read to its end, so `complete` alone does not mean the body is
    // usable.
    if (complete && !tooLarge) return true;
    // Size is tested before lateness, so an oversized body that also passes the deadline gets 413.
    // The library sets the status to 413 itself when it refuses a body.
    if (tooLarge || res.status == 413) {
        error = ApiReply::Error(413, "body_too_large",
                                "the request body is over the limit of " + std::to_string(settings_.maxBodyBytes) +
                                    " bytes");
    } else if (late) {
        error = ApiReply::Error(408, "request_timeout",
                                "the request body did not arrive within " + Seconds(settings_.requestTimeout) + " s");
    } else if (req.has_header("Content-Length") && body.size() < req.get_header_value<uint64_t>("Content-Length")) {
        // The data ended early, for example after 300 of 1000 announced bytes.
        error = ApiReply::Error(408, "body_timeout",
                                "the request body stopped after " + std::to_string(body.size()) + " of " +
                                    req.get_header_value("Content-Length") + " bytes");
    } else {
        error = ApiReply::Error(400, "unreadable_body", "the request body is not readable (bad chunked encoding?)");
    }
    return false;
}

void HttpService::LogRequest(const httplib::Request& req, const httplib::Response& res) const {
    const auto start = tRequestStart;
    // Reset before the quiet return as well: the thread serves further requests, and one with
    // unreadable headers would otherwise be logged with an old start time.
    tRequestStart.reset();
    if (settings_.quiet && res.status < 400) return;
    std::string line = req.path.empty() ? std::string("(unreadable request)")
                                          : ServerLog::Printable(req.method, 16) + " " + ServerLog::Printable(req.path);
    line += " " + std::to_string(res.status);
    if (!req.remote_addr.empty()) line += " from " + req.remote_addr;
    if (start) {
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - *start).count();
        // Whole-number arithmetic cuts to tenths: 12345 microseconds print as "12.3 ms".
        line += " in " + std::to_string(micros / 1000) + "." + std::to_string(micros % 1000 / 100) + " ms";
    }
    if (res.status >= 400) {
        // The code and message are read back from the reply, so the log shows what the client was
        // told. Text that is not JSON is skipped without an exception.
        const nlohmann::json body = nlohmann::json::parse(res.body, nullptr, false);
        if (body.is_object() && body.value("error", nlohmann::json()).is_string() &&
            body.value("message", nlohmann::json()).is_string())
            line += ": " + body["error"].get<std::string>() + ": " + body["message"].get<std::string>();
    }
    if (res.status >= 500) ServerLog::Error(line);
    else if (res.status >= 400) ServerLog::Warning(line);
    else ServerLog::Info(line);
}

void HttpService::Run() {
    // A stop that came first keeps the loop from starting; finished_ then releases the waiting
    // Stop().
    if (!stopping_) server_->listen_after_bind();
    finished_ = true;
}

void HttpService::Stop() {
    // Set before the wait so that a Run() that has not begun yet returns at once. If Run() is
    // never called, the wait below lasts its full 30 seconds.
    stopping_ = true;
    // The library ignores a stop before its loop has begun; wait for the loop (or its end).
    const auto limit = Clock::now() + std::chrono::seconds(30);
    while (!server_->is_running() && !finished_ && Clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server_->stop();
}

}  // namespace qf::server
