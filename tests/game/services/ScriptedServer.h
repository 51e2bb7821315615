#pragma once
// A stand-in for the game's server on 127.0.0.1 and a free port: every path answers what the test
// set for it (a status and a body, or no answer at all until the server is destroyed) and keeps
// the bodies it received. Unset paths answer 200 with "{}".
#include "support/LoopbackServer.h"
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qf::test {

class ScriptedServer {
public:
    struct Answer {
        int status = 200;
        std::string body = "{}";
        bool hang = false;  // hold the request open, answering nothing
    };

    ScriptedServer() {
        server_.routes().Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Answer answer;
            {
                std::unique_lock lock(mutex_);
                received_[request.path].push_back(request.body);
                if (auto it = answers_.find(request.path); it != answers_.end()) answer = it->second;
                if (answer.hang) {
                    ++hanging_;
                    changed_.notify_all();
                    changed_.wait_for(lock, std::chrono::seconds(120), [this] { return released_; });
                    --hanging_;
                    return;  // the client has given up long ago
                }
            }
            response.status = answer.status;
            response.set_content(answer.body, "application/json");
        });
        started_ = server_.Start();
    }
    ~ScriptedServer() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
        server_.Stop();
    }
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    bool started() const { return started_; }
    std::string BaseUrl() const { return server_.Url(""); }
    int port() const { return server_.port(); }

    void Set(const std::string& path, Answer answer) {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(answer);
    }
    std::vector<std::string> Received(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = received_.find(path);
        return it == received_.end() ? std::vector<std::string>{} : it->second;
    }
    int Hanging() const {
        std::lock_guard lock(mutex_);
        return hanging_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, Answer> answers_;
    std::map<std::string, std::vector<std::string>> received_;
    int hanging_ = 0;
    bool released_ = false;
    bool started_ = false;
    LoopbackServer server_;
};

}  // namespace qf::test
