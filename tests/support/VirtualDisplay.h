#pragma once
// A private X display: starts its own Xvfb (Mesa draws into it in software), points DISPLAY at it
// for this process, and stops it when done. ScreenshotWindow opens the game window on one; a test
// that runs the game program as a child process hands the display to the child.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qf::test {

class VirtualDisplay {
public:
    VirtualDisplay() = default;
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay() { Stop(); }

    // True when an Xvfb program is on the PATH.
    static bool Available() { return !Find().empty(); }

    // Starts a display with one screen of the given size; false with a reason when it cannot.
    bool Start(int width = 1280, int height = 2048, std::string* error = nullptr) {
        Stop();
        const std::string program = Find();
        if (program.empty()) return Fail(error, "Xvfb is not installed");
        int fds[2];
        if (pipe(fds) != 0) return Fail(error, std::string("pipe: ") + std::strerror(errno));
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        const std::string fd = std::to_string(fds[1]);
        pid_ = fork();
        if (pid_ < 0) {
            close(fds[0]);
            close(fds[1]);
            return Fail(error, std::string("fork: ") + std::strerror(errno));
        }
        if (pid_ == 0) {
            close(fds[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet >= 0) {
                dup2(quiet, STDOUT_FILENO);
                dup2(quiet, STDERR_FILENO);
            }
            // -displayfd picks a free display number and writes it to the pipe once ready.
            execl(program.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
                  "tcp", "-noreset", "+extension", "GLX", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        // A generous limit: a busy machine may take its time to start a server.
        while (poll(&p, 1, 60000) > 0) {
            char c;
            const ssize_t n = read(fds[0], &c, 1);
            if (n <= 0 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            Stop();
            return Fail(error, "Xvfb did not start");
        }
        if (const char* old = std::getenv("DISPLAY")) previous_ = old, hadPrevious_ = true;
        display_ = ":" + number;
        setenv("DISPLAY", display_.c_str(), 1);
        return true;
    }

    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // A server that ignores the request for a minute is killed, so that no test hangs here.
            int status = 0;
            for (int waited = 0; waitpid(pid_, &status, WNOHANG) == 0; ++waited) {
                if (waited == 60000) {
                    kill(pid_, SIGKILL);
                    waitpid(pid_, &status, 0);
                    break;
                }
                usleep(1000);
            }
        }
        pid_ = -1;
        if (!display_.empty()) {
            if (hadPrevious_) setenv("DISPLAY", previous_.c_str(), 1);
            else unsetenv("DISPLAY");
        }
        display_.clear();
        hadPrevious_ = false;
    }

    const std::string& display() const { return display_; }

private:
    static std::string Find() {
        const char* path = std::getenv("PATH");
        std::string dirs = path && *path ? path : "/usr/bin:/bin";
        size_t start = 0;
        while (start <= dirs.size()) {
            const size_t end = dirs.find(':', start);
            const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
            const std::string candidate = (dir.empty() ? "." : dir) + "/Xvfb";
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return "";
    }
    static bool Fail(std::string* error, const std::string& why) {
        if (error) *error = why;
        return false;
    }

    pid_t pid_ = -1;
    std::string display_;
    std::string previous_;
    bool hadPrevious_ = false;
};

}  // namespace qf::test
