// Cost of one preference write (and read) on the SQLite store in a temporary directory. Each
// call is timed on its own; the counters give the median and the 99th percentile per key.
#include "engine/core/Log.h"
#include "engine/services/PreferenceStore.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// Gives a benchmark its own temporary directory and deletes it with its contents when the
// benchmark returns. Declare it before the store: locals are destroyed in reverse order, so the
// store goes first and the directory after it.
class BenchDir {
public:
    BenchDir() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/qf-bench-prefs-XXXXXX";
        // mkdtemp overwrites the six X characters in place with a unique suffix, which is why the
        // pattern is a mutable string and not a literal.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec; the throwing overload could
        // end the process from inside a destructor.
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// About the number of keys a player's profile holds, rewritten in turn.
std::vector<std::string> Keys(size_t count) {
    std::vector<std::string> keys;
    for (size_t i = 0; i < count; ++i) keys.push_back("Profile_Key_" + std::to_string(i));
    return keys;
}

// Runs op once per iteration with a call index that starts at 0 for each run, so the caller can
// derive key and value from it. Two clock reads surround op alone; storing the sample falls
// outside them.
template <class Op>
void TimeEachCall(benchmark::State& state, Op op) {
    std::vector<double> micros;
    // Room for 1,048,576 samples is taken up front, so the vector does not reallocate between
    // timed calls. Once it is full, later calls still run but are no longer recorded.
    micros.reserve(1 << 20);
    size_t i = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        op(i++);
        auto end = std::chrono::steady_clock::now();
        if (micros.size() < micros.capacity()) micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    // The integer index stays below the size for any non-empty vector: 200 samples give index 198,
    // and a single sample gives index 0.
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

void BM_SetInt(benchmark::State& state) {
    BenchDir dir;
    auto store = qf::PreferenceStore::Open(dir.File("prefs.db"));
    const std::vector<std::string> keys = Keys(64);
    // The index is also the value, so key 0 gets 0, then 64, then 128: a rewrite differs from what
    // the key already holds.
    TimeEachCall(state, [&](size_t i) { store->SetInt(keys[i % keys.size()], static_cast<int>(i)); });
}
// Wall time is used because time spent waiting for the disk would not show up as CPU time.
BENCHMARK(BM_SetInt)->UseRealTime();

void BM_SetString(benchmark::State& state) {
    BenchDir dir;
    auto store = qf::PreferenceStore::Open(dir.File("prefs.db"));
    const std::vector<std::string> keys = Keys(64);
    const std::string values[2] = {"1_1001_2001_2_1002", "2026-12-22 21:40:05"};
    // The value flips after each full round of keys: calls 0 to 63 write the first string, 64 to
    // 127 the second, 128 to 191 the first again.
    TimeEachCall(state, [&](size_t i) { store->SetString(keys[i % keys.size()], values[(i / keys.size()) & 1]); });
}
BENCHMARK(BM_SetString)->UseRealTime();

void BM_SetIntNewKeys(benchmark::State& state) {
    BenchDir dir;
    auto store = qf::PreferenceStore::Open(dir.File("prefs.db"));
    // With 65,536 keys and a fresh database, calls 0 to 65,535 each name a key not written before;
    // then the index wraps round.
    const std::vector<std::string> keys = Keys(1 << 16);
    TimeEachCall(state, [&](size_t i) { store->SetInt(keys[i % keys.size()], 1); });
}
BENCHMARK(BM_SetIntNewKeys)->UseRealTime();

void BM_GetInt(benchmark::State& state) {
    BenchDir dir;
    auto store = qf::PreferenceStore::Open(dir.File("prefs.db"));
    const std::vector<std::string> keys = Keys(64);
    // Filled before the timed loop, so the reads find existing keys.
    for (size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i));
    int sum = 0;
    TimeEachCall(state, [&](size_t i) { sum += store->GetInt(keys[i % keys.size()]); });
    // Keeps the sum observable, so the reads feeding it cannot be dropped as dead code.
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_GetInt)->UseRealTime();

void BM_SetIntInMemory(benchmark::State& state) {
    // Same keys and values as BM_SetInt, so the gap between the two results is the cost of the
    // file.
    auto store = qf::PreferenceStore::InMemory();
    const std::vector<std::string> keys = Keys(64);
    TimeEachCall(state, [&](size_t i) { store->SetInt(keys[i % keys.size()], static_cast<int>(i)); });
}
BENCHMARK(BM_SetIntInMemory)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
