#pragma once
// A scene load in progress (SceneManager::LoadSceneAsync). Poll it once per frame: progress goes
// from 0 to 1 and isDone turns true when the new scene has become the active one (or the load
// failed: then the previous scene stays and error() says why).
#include <string>

namespace qf {

class SceneLoadOperation {
public:
    explicit SceneLoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    const std::string& sceneName() const { return sceneName_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool succeeded() const { return done_ && error_.empty(); }
    const std::string& error() const { return error_; }

private:
    friend class SceneManager;
    void SetProgress(float p) { progress_ = p < progress_ ? progress_ : (p > 1.0f ? 1.0f : p); }
    void Complete() {
        progress_ = 1.0f;
        done_ = true;
    }
    void Fail(std::string error) {
        error_ = std::move(error);
        done_ = true;
    }

    std::string sceneName_;
    float progress_ = 0.0f;
    bool done_ = false;
    std::string error_;
};

}  // namespace qf
