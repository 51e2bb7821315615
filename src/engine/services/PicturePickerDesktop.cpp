/*
 * Shows the chooser as a child process and turns its output into one path, one error or nothing.
 * Open marks the shared state as open and hands RunChooser to the shared TaskRunner; the
 * completion callback clears the mark and stores the path, which the next Poll moves out. Dropped
 * files skip all of this: Poll reads them straight from Input, and only when no chosen path is
 * waiting.
 */
#include "engine/services/PicturePickerDesktop.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/TaskRunner.h"
#include "engine/core/Time.h"
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qf {
namespace {

constexpr const char* kChooserName = "zenity";
// Bounds how long a stop goes unnoticed while the chooser prints nothing.
constexpr int kPollMs = 100;

// What a chooser run ended with: a path, a choice not made, or a failure to report.
struct ChooserRun {
    std::optional<std::string> path;
    std::string error;
};

// Runs `program` with `args`, its standard output read into the answer and nothing on its
// standard input; a stop of the shared runner ends the child.
ChooserRun RunChooser(const std::string& program, const std::vector<std::string>& args,
                      const std::shared_ptr<const std::atomic<bool>>& stop) {
    ChooserRun run;
    int out[2];
    // Close-on-exec keeps both pipe ends out of the child; the duplicate made on its standard
    // output lacks the flag and stays open.
    if (pipe2(out, O_CLOEXEC) != 0) {
        run.error = "no pipe for the file chooser";
        return run;
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed, or the read below would never see end of file after
    // the child exits.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        run.error = program + " could not be started";
        return run;
    }

    std::string answer;
    bool tooLong = false, stopped = false;
    for (;;) {
        if (stop && stop->load()) {
            stopped = true;
            kill(pid, SIGTERM);
            break;
        }
        pollfd p{out[0], POLLIN, 0};
        const int ready = poll(&p, 1, kPollMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        char buffer[4096];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // An oversized answer is still read to its end, so the child cannot block on a full pipe.
        // With 16000 bytes held, 500 more would pass 16384 and set the flag, which stays set.
        if (answer.size() + size_t(n) > PicturePickerDesktop::kMaxAnswerBytes) tooLong = true;
        else answer.append(buffer, size_t(n));
    }
    close(out[0]);
    int status = 0;
    // Reaps the child on every way out of the loop, so no zombie is left, and retries when a
    // signal interrupts the wait.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A stopped run carries neither path nor error, just like a chooser closed without a choice.
    if (stopped) return run;
    if (!WIFEXITED(status)) {
        run.error = program + " ended by a signal";
        return run;
    }
    const int code = WEXITSTATUS(status);
    if (code == 1) return run;  // closed without a choice
    if (code != 0) {
        run.error = program + " failed with exit code " + std::to_string(code);
        return run;
    }
    if (tooLong) {
        run.error = "the file chooser's answer is too long to be a path";
        return run;
    }
    // Just one trailing newline is dropped: "/a/b.png\n" gives "/a/b.png", while a newline left
    // inside means more than one line and is refused.
    if (!answer.empty() && answer.back() == '\n') answer.pop_back();
    if (answer.empty() || answer.find('\n') != std::string::npos) {
        run.error = "the file chooser did not answer one path";
        return run;
    }
    run.path = std::move(answer);
    return run;
}

}  // namespace

// Held by shared_ptr in both the picker and the completion callback, so a run that ends after the
// picker is destroyed still has somewhere to write.
struct PicturePickerDesktop::State {
    bool open = false;
    std::optional<std::string> chosen;
};

// chooser_ is declared before chooserLookedUp_, so the test sees the stored path; a given path
// counts as looked up and $PATH is not searched.
PicturePickerDesktop::PicturePickerDesktop(std::string chooser)
    : chooser_(std::move(chooser)), chooserLookedUp_(!chooser_.empty()), state_(std::make_shared<State>()) {}

std::string PicturePickerDesktop::FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path || program.empty() || program.find('/') != std::string::npos) return "";
    std::string dirs = path;
    size_t start = 0;
    while (start <= dirs.size()) {
        // The last entry has no colon, so the end is clamped to the length. For "/bin:/usr/bin"
        // (13 characters) the ends are 4 and 13, and start becomes 14, which ends the loop.
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = dirs.substr(start, end - start);
        start = end + 1;
        if (dir.empty() || dir[0] != '/') continue;  // relative entries would depend on the working directory
        const std::string candidate = dir + "/" + program;
        struct stat st {};
        // The regular-file test is needed because directories can pass X_OK too.
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return "";
}

std::vector<std::string> PicturePickerDesktop::ChooserArguments(const PictureRequest& request) {
    // Joining the title with "=" keeps one that begins with a dash from being read as another
    // option.
    std::vector<std::string> args = {"--file-selection", "--title=" + request.title};
    const std::string all = "Pictures | *.png *.PNG *.jpg *.jpeg *.JPG *.JPEG";
    if (request.mimeType == "image/png") args.push_back("--file-filter=PNG pictures | *.png *.PNG");
    else if (request.mimeType == "image/jpeg") args.push_back("--file-filter=JPEG pictures | *.jpg *.jpeg *.JPG *.JPEG");
    args.push_back("--file-filter=" + all);
    return args;
}

bool PicturePickerDesktop::Open(const PictureRequest& request) {
    if (state_->open) {
        Log::Error("picture picker: the file chooser is showing already");
        return false;
    }
    // The search runs once per picker, and an empty result is remembered as well.
    if (!chooserLookedUp_) {
        chooser_ = FindOnPath(kChooserName);
        chooserLookedUp_ = true;
    }
    if (chooser_.empty()) {
        Log::Error("picture picker: no file chooser (zenity) is installed; drop a picture file on the window instead");
        return false;
    }
    state_->open = true;
    TaskRunner& runner = TaskRunner::Shared();
    // The worker gets copies of the program and arguments, so it touches no member of the picker.
    runner.Run([program = chooser_, args = ChooserArguments(request), stop = runner.stopToken()] {
                   return RunChooser(program, args, stop);
               },
               [state = state_](ChooserRun run) {
                   state->open = false;
                   if (!run.error.empty()) Log::Error("picture picker: " + run.error);
                   state->chosen = std::move(run.path);
               });
    return true;
}

bool PicturePickerDesktop::isOpen() const { return state_->open; }

std::optional<PickedPicture> PicturePickerDesktop::Poll() {
    if (state_->chosen) {
        PickedPicture picked{std::move(*state_->chosen), false};
        // Moving the string out leaves the optional engaged, so without the reset the next Poll
        // would report a pick again.
        state_->chosen.reset();
        return picked;
    }
    const long frame = static_cast<long>(Time::frameCount());
    // Reading the dropped files does not consume them; remembering the frame keeps a second Poll
    // in that frame from reporting the same drop. Of several files dropped together, the first is
    // reported.
    if (frame != lastDropFrame_ && !Input::droppedFiles().empty()) {
        lastDropFrame_ = frame;
        return PickedPicture{Input::droppedFiles().front(), true};
    }
    return std::nullopt;
}

}  // namespace qf
