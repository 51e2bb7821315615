/*
 * Sends raw bytes over a blocking loopback socket and picks HTTP replies out of what comes back,
 * so a test decides exactly which bytes leave and when. ReadReply calls ReadSome until buffer_
 * holds a complete reply, then cuts that reply out and leaves later bytes for the next call.
 * WaitForClose reads the socket directly and discards the data, so it belongs after the last reply
 * of interest. An fd_ of -1 means that there is no connection, and the methods check for it.
 */
#include "support/RawConnection.h"
#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qf::test {

RawConnection::RawConnection(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd_);
        // The reset makes connected() report the failure and keeps the destructor from closing the
        // descriptor a second time.
        fd_ = -1;
    }
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) ::close(fd_);
}

bool RawConnection::Send(std::string_view bytes) {
    size_t done = 0;
    while (fd_ >= 0 && done < bytes.size()) {
        // send may accept only part of the data, so the loop continues at done. MSG_NOSIGNAL turns
        // a write to a closed connection into an error instead of a SIGPIPE that would kill the
        // test process.
        const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return fd_ >= 0;
}

bool RawConnection::ReadSome(std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        // The time left is computed anew in each round, so interrupted calls do not extend the
        // deadline. Less than a millisecond rounds down to 0 and counts as expired.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (fd_ < 0 || left <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        // The socket is blocking, so recv is called only after poll reports something; otherwise a
        // silent server could hold the test past the deadline.
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char chunk[4096];
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        buffer_.append(chunk, static_cast<size_t>(n));
        return true;
    }
}

RawConnection::Reply RawConnection::ReadReply(std::chrono::seconds limit) {
    // One deadline covers the whole reply, so a server that trickles bytes cannot stretch the
    // wait.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    Reply reply;
    size_t end = std::string::npos;
    while ((end = buffer_.find("\r\n\r\n")) == std::string::npos)
        if (!ReadSome(deadline)) return reply;
    const std::string headers = buffer_.substr(0, end);
    size_t length = 0;
    // The search starts at the first line break, which skips the status line. Without a
    // Content-Length the length stays 0 and the body comes back empty.
    for (size_t line = headers.find("\r\n"); line != std::string::npos; line = headers.find("\r\n", line + 2)) {
        static constexpr std::string_view kName = "content-length:";
        if (strncasecmp(headers.c_str() + line + 2, kName.data(), kName.size()) == 0)
            length = std::strtoul(headers.c_str() + line + 2 + kName.size(), nullptr, 10);
    }
    while (buffer_.size() < end + 4 + length)
        if (!ReadSome(deadline)) return reply;
    // "HTTP/1.1 200 OK"
    reply.status = std::atoi(headers.c_str() + headers.find(' ') + 1);
    reply.headers = headers;
    reply.body = buffer_.substr(end + 4, length);
    // With the blank line at offset 100 and a body of 15 bytes, 100 + 4 + 15 = 119 bytes are
    // removed.
    buffer_.erase(0, end + 4 + length);
    return reply;
}

bool RawConnection::WaitForClose(std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        // This is checked before the time limit, so an object that never connected counts as
        // closed.
        if (fd_ < 0) return true;
        if (left <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) return false;
        char chunk[4096];
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        // End of stream gives 0 and a reset gives an error; both mean that the server has closed.
        if (n <= 0) return true;
    }
}

}  // namespace qf::test
