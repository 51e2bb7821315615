#pragma once
// Permissions that stop writes, for tests that must see a read-only file or folder. Root writes
// through any permission bits, so when the tests run as root the checks run as the user "nobody";
// otherwise as the test's own user. Either way the check's user owns the paths handed to it, so
// the check itself can take the write permission away and give it back with chmod.
//
//     std::string failure = test::RunUnprivileged({dir.path()}, [&] {
//         std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | ...);
//         return store->GetInt("coins") == 9 ? "" : "the saved coins are not read";
//     });
//     EXPECT_EQ(failure, "");
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace qf::test {

// The user and group a check runs as: "nobody" under root, else the test's own.
struct UnprivilegedUser {
    uid_t uid;
    gid_t gid;
    bool switched;  // the tests run as root and the check as "nobody"
};
// False (with `error`) when the tests run as root and no user "nobody" exists.
bool FindUnprivilegedUser(UnprivilegedUser& user, std::string& error);

// Hands `owned` (files and folders, recursively) to the unprivileged user, then runs `check` in a
// child process as that user and returns what it returned: "" when everything held, else what
// went wrong. A child that dies or cannot switch users is reported the same way.
std::string RunUnprivileged(const std::vector<std::string>& owned, const std::function<std::string()>& check);

// The argument list that runs `program` as the unprivileged user (setpriv under root).
std::vector<std::string> UnprivilegedCommand(const std::string& program);

}  // namespace qf::test
