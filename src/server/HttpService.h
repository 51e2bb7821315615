#pragma once
// The server's HTTP(S) side: the game's three endpoints and a health check, with the limits that
// keep bad clients from hurting good ones (body size, read timeouts, a deadline for each body).
// Each request is answered from the store alone; nothing is kept between requests.
//
//   HttpService service(store, settings);
//   if (!service.Bind(error)) ...;
//   service.Run();   // until Stop() from another thread; requests in flight are answered first
#include "server/ApiReply.h"
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace httplib {
class Server;
class ContentReader;
struct Request;
struct Response;
}  // namespace httplib

namespace qf::server {

class Store;

struct HttpServiceSettings {
    std::string host = "127.0.0.1";
    int port = 8740;  // 0: any free port
    std::string tlsCert, tlsKey;  // both set: HTTPS
    size_t maxBodyBytes = 64 * 1024;
    std::chrono::milliseconds readTimeout{5000};
    std::chrono::milliseconds requestTimeout{10000};
    int threads = 64;
    bool quiet = false;  // log only failed requests
};

class HttpService {
public:
    // The paths the game posts to, and the load balancers' check.
    static constexpr const char* kAccountPath = "/archery/android/game";
    static constexpr const char* kEventLogPath = "/archery/android/log";
    static constexpr const char* kAdConfPath = "/minigame/spindleT";
    static constexpr const char* kHealthPath = "/health";

    HttpService(Store& store, HttpServiceSettings settings);
    ~HttpService();
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    // Loads the TLS files (if any) and binds the address. False with a readable `error`.
    bool Bind(std::string& error);
    int port() const { return port_; }
    // "http://127.0.0.1:8740" or "https://[::1]:8443".
    std::string BaseUrl() const;
    // Answers requests until Stop(); returns once the requests in flight have been answered.
    void Run();
    // Stops accepting connections; safe from any thread, also before Run() has begun.
    void Stop();
    int requestsInFlight() const { return inFlight_.load(); }

private:
    using Endpoint = std::function<ApiReply(const std::string& body)>;
    void AddRoutes();
    void AddPost(const char* path, Endpoint endpoint);
    // Reads the body within the limits; false with `error` set when it cannot.
    bool ReadBody(const httplib::Request& req, const httplib::Response& res, const httplib::ContentReader& reader,
                  std::string& body, ApiReply& error) const;
    void LogRequest(const httplib::Request& req, const httplib::Response& res) const;

    Store& store_;
    HttpServiceSettings settings_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    int listenSocket_ = -1;  // the bound socket, set while binding
    std::atomic<int> inFlight_{0};
    std::atomic<bool> stopping_{false};
    std::atomic<bool> finished_{false};
};

}  // namespace qf::server
