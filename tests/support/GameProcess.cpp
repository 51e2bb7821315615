/*
 * Starts a program with fork and exec, talks to it over two pipes and collects its exit code.
 * Bytes read from the child gather in buffer_, from which ReadLine cuts lines and ReadAll takes
 * the rest, so the two can be mixed without losing output. A descriptor of -1 marks an end that is
 * closed or was never opened. Once exited_ is set the child has been reaped, and its pid must not
 * be signalled or waited for again.
 */
#include "support/GameProcess.h"
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace qf::test {
namespace {

// One write may take only part of the text, so it loops until all is sent. An interrupted call is
// repeated; another error, such as EPIPE from a child that has gone, drops the rest, and the
// caller notices by the missing answer.
void WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// Follows the shell's convention: a normal exit gives its own code, death by signal 9 gives 128 +
// 9 = 137.
int ExitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

GameProcess::GameProcess(const std::vector<std::string>& args, const Environment& env)
    : GameProcess(Program{QF_GAME_BINARY}, args, env) {}

GameProcess::GameProcess(const Program& program, const std::vector<std::string>& args, const Environment& env) {
    std::signal(SIGPIPE, SIG_IGN);  // a child that died must not kill the test on write
    int toChild[2], fromChild[2];
    // On failure pid_, in_ and out_ stay -1, so SendLine returns "" and Wait returns -1.
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return;
    const std::string errFile = dir_ / "stderr.txt";
    // By convention argv[0] is the program's own path; execv below also takes it as the file to
    // run.
    std::vector<std::string> argv{program.path};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = ::fork();
    if (pid_ == 0) {
        for (const auto& [name, value] : env) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
        ::dup2(toChild[0], 0);
        ::dup2(fromChild[1], 1);
        // The log goes to a file because a pipe that nobody reads would fill up and block the
        // child.
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) ::dup2(err, 2);
        ::close(toChild[0]);
        ::close(toChild[1]);
        ::close(fromChild[0]);
        ::close(fromChild[1]);
        // execv needs a null-terminated array of mutable pointers. They point into argv's strings,
        // so argv must not change after this.
        std::vector<char*> cargs;
        for (std::string& a : argv) cargs.push_back(a.data());
        cargs.push_back(nullptr);
        ::execv(cargs[0], cargs.data());
        // Reached only when execv failed. _exit skips the exit handlers and stream buffers copied
        // from the test process; 127 is the shell's code for a command that was not found.
        _exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    // The parent has closed its copy of the child's ends: with fromChild[1] still open here, reads
    // would never see the end of output.
    in_ = toChild[1];
    out_ = fromChild[0];
}

GameProcess::~GameProcess() {
    CloseInput();
    if (pid_ > 0 && !exited_) {
        ::kill(pid_, SIGKILL);
        // SIGKILL cannot be ignored, so this wait ends; it reaps the child, which would otherwise
        // stay a zombie.
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    if (out_ >= 0) ::close(out_);
}

// Looks in buffer_ before polling, so lines that arrived in one chunk come out on successive
// calls. With "a\nb" buffered it returns "a" and keeps "b" until its newline arrives.
std::string GameProcess::ReadLine() {
    // One deadline covers the whole call: each poll gets only the time left, so a child that
    // trickles bytes without a newline cannot extend it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
    for (;;) {
        if (const size_t nl = buffer_.find('\n'); nl != std::string::npos) {
            std::string line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return line;
        }
        // An unfinished last line is not returned here but stays in buffer_, where ReadAll picks
        // it up.
        if (out_ < 0) return "";
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return "";
        pollfd p{out_, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return "";
        char chunk[4096];
        const ssize_t n = ::read(out_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(out_);
            out_ = -1;
            continue;  // hand out what is buffered, then ""
        }
        buffer_.append(chunk, static_cast<size_t>(n));
    }
}

std::string GameProcess::SendLine(const std::string& line) {
    if (in_ < 0) return "";
    WriteLine(line);
    return ReadLine();
}

void GameProcess::WriteLine(const std::string& line) {
    if (in_ >= 0) WriteAll(in_, line + "\n");
}

long GameProcess::CpuTicks() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command name, which is in parentheses: state is the 3rd, utime the 14th.
    const size_t close = text.rfind(')');
    // The last ')' is the one to find, since the command name may contain parentheses itself.
    // Adding 2 skips ") ", so the first field read is number 3. An unreadable file leaves the text
    // empty and gives -1.
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long utime = -1, stime = -1;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) {
            stime = std::stol(field);
            break;
        }
    }
    return utime < 0 || stime < 0 ? -1 : utime + stime;
}

nlohmann::json GameProcess::Send(const nlohmann::json& command) {
    const std::string answer = SendLine(command.dump());
    if (answer.empty()) return "<no answer>";
    // The false turns off parse exceptions; bad text yields a discarded value instead.
    nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
    if (parsed.is_discarded()) return "<not JSON: " + answer + ">";
    return parsed;
}

void GameProcess::CloseInput() {
    if (in_ >= 0) ::close(in_);
    // Makes a second call harmless: the descriptor number may by then belong to another file.
    in_ = -1;
}

int GameProcess::Wait() {
    // A reaped child cannot be waited for twice, so the first result is kept.
    if (exited_) return exitCode_;
    if (pid_ <= 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
    for (;;) {
        int status = 0;
        // Plain waitpid has no time-out, so it is polled every 5 ms against the deadline.
        const pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            exited_ = true;
            exitCode_ = ExitCodeOf(status);
            return exitCode_;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            exited_ = true;
            // -1 tells a hang from a child killed by someone else's SIGKILL, which gives 137.
            exitCode_ = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string GameProcess::ErrorOutput() const { return dir_.Read("stderr.txt"); }

// After Wait has reaped the child, the system may give its pid to another process, hence the
// exited_ check.
bool GameProcess::Signal(int signal) { return pid_ > 0 && !exited_ && ::kill(pid_, signal) == 0; }

// Includes output buffered by earlier reads and leaves buffer_ empty. On time-out it returns what
// has arrived so far.
std::string GameProcess::ReadAll() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
    while (out_ >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{out_, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char chunk[4096];
        const ssize_t n = ::read(out_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(out_);
            out_ = -1;
            break;
        }
        buffer_.append(chunk, static_cast<size_t>(n));
    }
    std::string all;
    all.swap(buffer_);
    return all;
}

GameProcess::Result GameProcess::Run(const std::vector<std::string>& args, const std::string& input,
                                     const Environment& env) {
    return Run(Program{QF_GAME_BINARY}, args, input, env);
}

GameProcess::Result GameProcess::Run(const Program& program, const std::vector<std::string>& args,
                                     const std::string& input, const Environment& env) {
    GameProcess game(program, args, env);
    if (game.in_ >= 0) WriteAll(game.in_, input);
    // A program that reads to the end of its input would not finish without this, and ReadAll
    // would run to its deadline.
    game.CloseInput();
    Result result;
    // Output is drained before Wait, because a child blocked on a full pipe would never exit.
    result.out = game.ReadAll();
    result.exitCode = game.Wait();
    // Read after the exit, when the log is complete.
    result.err = game.ErrorOutput();
    return result;
}

}  // namespace qf::test
