/*
 * Runs a check in a forked child that has given up root, and brings its verdict back as text
 * through a pipe. The user is chosen in one place, so the forked check and the command line for a
 * separate program run under the same identity. Since the check works on a copy of the process's
 * memory, variables it changes stay unchanged in the test; only the returned string and changes
 * outside the process, such as files, are seen.
 */
#include "support/Unprivileged.h"
#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace qf::test {
namespace {

namespace fs = std::filesystem;

void Own(const std::string& path, const UnprivilegedUser& user) {
    if (!user.switched) return;
    std::error_code ec;
    // lchown changes a symbolic link itself, so files that a link points to outside the tree keep
    // their owner.
    if (lchown(path.c_str(), user.uid, user.gid) != 0) return;
    if (!fs::is_directory(path, ec)) return;
    for (const auto& entry : fs::recursive_directory_iterator(path, ec))
        if (lchown(entry.path().c_str(), user.uid, user.gid) != 0) return;
}

}  // namespace

bool FindUnprivilegedUser(UnprivilegedUser& user, std::string& error) {
    if (geteuid() != 0) {
        user = {geteuid(), getegid(), false};
        return true;
    }
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) {
        error = "the tests run as root, and there is no user 'nobody' to run the check as";
        return false;
    }
    user = {nobody->pw_uid, nobody->pw_gid, true};
    return true;
}

std::string RunUnprivileged(const std::vector<std::string>& owned, const std::function<std::string()>& check) {
    UnprivilegedUser user{};
    std::string error;
    if (!FindUnprivilegedUser(user, error)) return error;
    for (const std::string& path : owned) Own(path, user);

    int fds[2];
    if (pipe(fds) != 0) return "cannot make a pipe";
    const pid_t child = fork();
    if (child < 0) return "cannot fork";
    if (child == 0) {
        close(fds[0]);
        std::string result;
        // The order matters: groups and gid need root's rights, which setuid gives up for good, so
        // the uid goes last.
        if (user.switched && (setgroups(0, nullptr) != 0 || setgid(user.gid) != 0 || setuid(user.uid) != 0))
            result = "cannot switch to the unprivileged user";
        else
            result = check();
        const char* p = result.data();
        size_t left = result.size();
        // write may take only part of the text, so the loop goes on from where it stopped.
        while (left > 0) {
            const ssize_t n = write(fds[1], p, left);
            if (n <= 0) break;
            p += n;
            left -= static_cast<size_t>(n);
        }
        // _exit leaves without running the exit handlers and static destructors inherited from the
        // test process.
        _exit(0);
    }
    // The parent's copy of the write end must be closed, or the read loop below would never see
    // the end of the data.
    close(fds[1]);
    std::string result;
    char buffer[512];
    // The pipe is drained before waitpid; a child with more text than the pipe holds would
    // otherwise block in write while the parent waits for it.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // An abnormal end is added to the text already received, so a crash counts as a failure even
    // when nothing was written.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        result += (result.empty() ? "" : "; ") + std::string("the check's process ended abnormally");
    return result;
}

std::vector<std::string> UnprivilegedCommand(const std::string& program) {
    UnprivilegedUser user{};
    std::string error;
    // When no switch is needed, or no user was found, the program runs as the current user.
    if (!FindUnprivilegedUser(user, error) || !user.switched) return {program};
    return {"/usr/bin/setpriv", "--reuid=" + std::to_string(user.uid), "--regid=" + std::to_string(user.gid),
            "--clear-groups", program};
}

}  // namespace qf::test
