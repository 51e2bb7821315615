#pragma once
// A connection of the test's own process to a saved profile file, as another program would hold
// it: it can take the file's write lock, and it reads what the file holds (not what the game keeps
// in memory).
#include <string>

struct sqlite3;

namespace qf::test {

class ProfileConnection {
public:
    explicit ProfileConnection(const std::string& path);  // an existing file; none is made
    ~ProfileConnection();
    ProfileConnection(const ProfileConnection&) = delete;
    ProfileConnection& operator=(const ProfileConnection&) = delete;

    // Holds the file's write lock until Unlock (or the end of the connection).
    bool Lock();
    void Unlock();
    // The integer stored under `key`; -1 when absent.
    int StoredInt(const std::string& key);
    // The value stored under `key`, integer or text, as text; "" when absent.
    std::string Stored(const std::string& key);

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

}  // namespace qf::test
