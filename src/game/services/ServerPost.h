#pragma once
// The one way the server clients (AdServer, GameServer, StatServer) talk to the game's servers:
// a UTF-8 JSON body is POSTed from a background task (5000 ms for the whole exchange, certificates
// always verified), and the client's completion runs later on the main thread with the task's
// final state and the reply body. Nothing on the main thread waits for the network.
//
// On the worker: the client's url message and the URL are logged; with a proxy address the three
// proxy lines are logged and the post goes through that HTTP proxy ("host:port", anything else
// faults the task). A time-out logs the client's timeout message and sets its TimeOut flag (set
// once, never cleared); any other network failure, and a reply whose status is not 200, logs its
// failure message and the failure's name. Every failure leaves the body empty; there is no retry.
#include <atomic>
#include <functional>
#include <optional>
#include <string>

namespace qf {

// The log texts of one client.
struct ServerClientMessages {
    const char* client;   // "GameServer", naming the client in error lines of its own
    const char* url;      // "GameServer url ::: "
    const char* timeout;  // "GameServer download Timeout!!!"
    const char* failure;  // "GameServer download failed!NetWorkException: "
};

// The states of a post's task. Completions run only for tasks that have ended, and a task stopped
// by the runner's shutdown never reaches its completion, so a completion sees Successful or Faulted.
enum class ServerTaskStatus : int {
    Created = 0,
    Running = 1,
    Successful = 2,  // ran to its end, with or without a reply
    Aborted = 3,
    Faulted = 4,  // the request could not be made (a malformed proxy address or URL)
};

struct ServerTask {
    ServerTaskStatus status = ServerTaskStatus::Created;
    std::optional<std::string> dataStream;  // the reply body; none when no usable reply arrived

    bool IsCompleted() const {
        return status == ServerTaskStatus::Successful || status == ServerTaskStatus::Aborted ||
               status == ServerTaskStatus::Faulted;
    }
};

struct ServerRequest {
    std::string url;
    std::string body;          // UTF-8 JSON text
    std::string caFile;        // authorities trusted besides the system's; "" for the system's only
    std::string proxyAddress;  // "host:port" of an HTTP proxy; "" for none
};

class ServerPost {
public:
    static constexpr int kTimeoutMs = 5000;
    // Server replies are small JSON objects; a longer one is refused as a failure.
    static constexpr size_t kMaxReplyBytes = 64 * 1024;

    using Completion = std::function<void(const ServerTask&)>;

    // Returns at once. `timeOut` is the client's static flag, written from the worker.
    static void Post(const ServerClientMessages& messages, std::atomic<bool>& timeOut, ServerRequest request,
                     Completion done);
    // Posts whose completion has not run yet (main thread); the posts of a runner that was shut
    // down stay counted, their completions never run.
    static int InFlight() { return inFlight_; }

private:
    static inline int inFlight_ = 0;
};

}  // namespace qf
