#pragma once
// A plain TCP connection to a loopback port, for requests no HTTP client would send: half a
// body, a stall, a byte at a time, garbage. Every read is bounded by a generous limit.
#include <chrono>
#include <string>
#include <string_view>

namespace qf::test {

class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return fd_ >= 0; }
    // False when the connection is gone.
    bool Send(std::string_view bytes);

    struct Reply {
        int status = 0;       // 0: no complete reply arrived
        std::string headers;  // the header block, lines separated by "\r\n"
        std::string body;
    };
    // Reads one HTTP reply (its headers and a Content-Length body).
    Reply ReadReply(std::chrono::seconds limit = std::chrono::seconds(60));
    // True when the server closes the connection (end of stream or reset) within `limit`;
    // whatever arrives before that is dropped.
    bool WaitForClose(std::chrono::seconds limit = std::chrono::seconds(60));

private:
    // Appends what arrives within the time left to buffer_; false on end of stream or failure.
    bool ReadSome(std::chrono::steady_clock::time_point deadline);

    int fd_ = -1;
    std::string buffer_;
};

}  // namespace qf::test
