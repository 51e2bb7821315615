// The game's frame with its server clients running, against servers that do not help: a frame of
// the game scene with a time stage under way (as bench_match_ui), with the online services off,
// with the server down (connection refused), and with a server that hangs (it takes every
// connection and never answers, so each post waits out its 5 s). The heartbeat runs (a sync token
// is set as an earlier login would have left it): a "Sync" post every 10 s of game time, or, in
// BM_MatchFrameHeartbeatEveryFrame, one post in every frame. Besides the mean, each run reports the
// 99th-percentile and the longest frame (p99_us, max_us).
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/TaskRunner.h"
#include "engine/platform/GameLoop.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/MemoryPreferenceStore.h"
#include "engine/services/PreferenceStore.h"
#include "engine/tween/Tweens.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/services/GameServer.h"
#include "game/services/StatServer.h"
#include <algorithm>
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace qf;

enum class Server { Off = 0, Refused = 1, Hanging = 2 };

// A loopback port: bound only (connections are refused), or listening without ever accepting
// (connections are taken by the system and never answered).
class Port {
public:
    explicit Port(bool listening) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        if (listening) listen(fd_, 1024);
        socklen_t length = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~Port() { close(fd_); }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// The game scene with a 6000 s time stage started, its server settings pointing at `baseUrl`.
bool StartTimeStage(const std::string& baseUrl) {
    Log::SetConsoleEnabled(false);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qf-bench-online-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    DataDirectory::Set(dir.string());
    std::ofstream(dir / "server.json") << R"({"baseUrl": ")" << baseUrl << R"("})";
    PreferenceStore::SetCurrent(std::make_unique<MemoryPreferenceStore>());
    SceneManager::SetDeterministicLoading(true);
    if (!SceneManager::LoadSceneImmediate("GameScene")) return false;
    GameLoop::Frame(1.0f / 60);
    if (!GameManager::_inst || !UIManager::_inst || !GameServer::Instance || !StatServer::Instance) return false;
    UIManager::_inst->GaGameTitle->SetActive(false);
    StageData stage;
    stage.StageID = 3;
    stage.StageType = StageKind::Time;
    stage.TimeLimit = 6000;
    stage.Star1 = 100000;
    stage.Star2 = 200000;
    stage.Star3 = 300000;
    GameManager::_inst->GameStart_PVE(stage);
    for (int i = 0; i < 240; ++i) GameLoop::Frame(1.0f / 60);
    GameServer::Instance->gameModel =
        GameModel{2, "0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210"};
    return UIPVEFightPanel::_inst != nullptr;
}

void Stop() {
    SceneManager::Reset();
    Tweens::KillAll();
    PreferenceStore::SetCurrent(nullptr);
    // Drops the posts still waiting, so that the next run starts with idle workers.
    TaskRunner::ShutdownShared();
    std::filesystem::remove_all(DataDirectory::Path());
    DataDirectory::Reset();
}

void RunFrames(benchmark::State& state, Server server, bool heartbeatEveryFrame) {
    Port refused(false), hanging(true);
    std::string baseUrl;
    if (server == Server::Refused) baseUrl = "http://127.0.0.1:" + std::to_string(refused.port());
    if (server == Server::Hanging) baseUrl = "http://127.0.0.1:" + std::to_string(hanging.port());
    if (!StartTimeStage(baseUrl)) {
        state.SkipWithError("the game scene did not start a stage");
        return;
    }
    if (heartbeatEveryFrame) StatServer::Instance->heartBeatRateTime = 0;
    std::vector<float> frameUs;
    frameUs.reserve(1u << 22);
    float beatMaxUs = 0;
    int beats = 0;
    for (auto _ : state) {
        const float timerBefore = StatServer::Instance->heartBeatTimer;
        const auto start = std::chrono::steady_clock::now();
        GameLoop::Frame(1.0f / 60);
        const auto end = std::chrono::steady_clock::now();
        const float us = std::chrono::duration<float, std::micro>(end - start).count();
        if (frameUs.size() < frameUs.capacity()) frameUs.push_back(us);
        // The timer is wound up again in the frame that sends a heartbeat.
        if (StatServer::Instance->heartBeatTimer > timerBefore || heartbeatEveryFrame) {
            beatMaxUs = std::max(beatMaxUs, us);
            ++beats;
        }
    }
    Stop();
    if (frameUs.empty()) return;
    std::sort(frameUs.begin(), frameUs.end());
    state.counters["p99_us"] = frameUs[frameUs.size() * 99 / 100];
    state.counters["max_us"] = frameUs.back();
    state.counters["beats"] = beats;
    state.counters["beat_max_us"] = beatMaxUs;
}

void BM_MatchFrame(benchmark::State& state) { RunFrames(state, static_cast<Server>(state.range(0)), false); }
BENCHMARK(BM_MatchFrame)->ArgName("server")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_MatchFrameHeartbeatEveryFrame(benchmark::State& state) {
    RunFrames(state, static_cast<Server>(state.range(0)), true);
}
BENCHMARK(BM_MatchFrameHeartbeatEveryFrame)->ArgName("server")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
