#pragma once
// The active scene and the switch to another one. Scenes are the files assets/scenes/<name>.json
// (first exact match of the name, subfolders included).
//
//   LoadScene("GameScene")         the switch happens at the end of the current frame
//   LoadSceneAsync("GameScene")    the file is parsed by a background task and its objects are
//                                  created in slices, a bounded number per frame; the switch
//                                  happens at the end of the frame in which the last one is made
//
// On a switch the old scene's objects are destroyed first, then the new scene's objects get Awake
// and OnEnable in file order. A broken scene file loads nothing and the current scene stays.
// A newer load request replaces one still under way.
#include "engine/assets/SceneLoadOperation.h"
#include <memory>
#include <string>

namespace qf {

class Scene;

class SceneManager {
public:
    // Never null: an empty scene stands in until one is loaded.
    static Scene& GetActiveScene();
    static void LoadScene(const std::string& name);
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    // Loads and switches at once (start-up, tests); not from inside a frame. False, and nothing
    // changes, when the scene is missing or broken.
    static bool LoadSceneImmediate(const std::string& name);
    // Makes `scene` the active scene at once, destroying the previous one (tests, tools).
    static Scene& SetActiveScene(std::unique_ptr<Scene> scene);
    // The scene file for a name ("" if there is none).
    static std::string ScenePath(const std::string& name);
    static bool isLoading();

    // Objects an asynchronous load creates or fills per frame (default 64).
    static void SetAsyncStepsPerFrame(size_t steps);
    // Parses asynchronously loaded files on the main thread, so that a load takes the same number
    // of frames on every run (headless runs and the driver; a window keeps the background parse).
    static void SetDeterministicLoading(bool deterministic);

    // ---- called by the game loop -----------------------------------------------------------------
    // Start of the frame: advances an asynchronous load.
    static void StepLoads();
    // End of the frame: performs a pending switch.
    static void EndOfFrame();

    // Drops every load and the active scene (their objects get OnDisable/OnDestroy).
    static void Reset();

private:
    static void CancelAsync(const char* reason);
};

}  // namespace qf
