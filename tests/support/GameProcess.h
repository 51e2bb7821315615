#pragma once
// Runs the real game program (QF_GAME_BINARY), or another program named with `Program`, as a
// child process, for tests that drive it the way a script would: one JSON command per line on its
// stdin, one JSON answer per line on its stdout. Its stderr (the log) goes to a file that the test
// can read. Every wait is bounded (a hang fails
// the test instead of blocking it); the process is killed if it is still running at the end.
//
//     GameProcess game({"--headless", "--driver", "--data-dir", dir.path()});
//     Json answer = game.Send({{"cmd", "step"}, {"frames", 10}});
//     GameProcess server(Program{QF_SERVER_BINARY}, {"--listen", "127.0.0.1:0"});
#include "support/TempDir.h"
#include <nlohmann/json.hpp>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace qf::test {

// The path of a program other than the game.
struct Program {
    std::string path;
};

class GameProcess {
public:
    // Environment changes for the child: a value sets the variable, nullopt removes it.
    using Environment = std::map<std::string, std::optional<std::string>>;
    explicit GameProcess(const std::vector<std::string>& args, const Environment& env = {});
    GameProcess(const Program& program, const std::vector<std::string>& args, const Environment& env = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Sends one line and returns the answer line; "" if the process ended or said nothing in time.
    std::string SendLine(const std::string& line);
    // Sends a command and parses its answer; a JSON string "<no answer>" or "<not JSON: ...>" when
    // there was no usable answer (so a comparison with the expected object fails clearly).
    nlohmann::json Send(const nlohmann::json& command);
    // Sends one line without waiting for an answer.
    void WriteLine(const std::string& line);
    // CPU time the process has used so far, in clock ticks; -1 once it is gone.
    long CpuTicks() const;
    // Reads one more line of stdout ("" on end of output or time-out).
    std::string ReadLine();
    // Everything the process still writes to stdout until it closes it.
    std::string ReadAll();
    // Closes the child's stdin (end of input).
    void CloseInput();
    // Waits for the exit and returns the exit code (128 + signal when killed; -1 on time-out,
    // after which the process is killed).
    int Wait();
    std::string ErrorOutput() const;
    // Sends a signal to the process (SIGTERM to ask it to stop); false once it has exited.
    bool Signal(int signal);

    struct Result {
        int exitCode = -1;
        std::string out;
        std::string err;
    };
    // Runs the program to its end with `input` on stdin.
    static Result Run(const std::vector<std::string>& args, const std::string& input = "", const Environment& env = {});
    static Result Run(const Program& program, const std::vector<std::string>& args, const std::string& input = "",
                      const Environment& env = {});

    // Only a hang reaches it; generous, for sanitizer builds on a busy machine.
    static constexpr int kTimeoutMs = 120000;

private:
    TempDir dir_;
    pid_t pid_ = -1;
    int in_ = -1;   // write end of the child's stdin
    int out_ = -1;  // read end of the child's stdout
    std::string buffer_;
    int exitCode_ = -1;
    bool exited_ = false;
};

}  // namespace qf::test
