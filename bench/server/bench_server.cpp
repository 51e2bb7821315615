// Load on the real quiverfall-server: event-log lines per second and reply times with 1, 16 and
// 64 clients posting at once, each over its own keep-alive connection, against an SQLite file
// and against a PostgreSQL cluster with its durable defaults (fsync on). Every run is bounded
// in time and in requests, on loopback only.
//
//   bench_server [--seconds S] [--stores sqlite,postgres] [--clients 1,16,64]
// Options of Google Benchmark (--benchmark_*) are accepted and ignored, so that `make bench` can
// start every bench_* program alike.
#include "support/PostgresCluster.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using qf::test::ServerProcess;

// Shared by all clients of one run, not granted to each; it ends a run early when the server is
// fast enough to reach it before the time is up.
constexpr size_t kMaxRequestsPerRun = 400000;

struct Settings {
    double seconds = 3;
    std::vector<std::string> stores{"sqlite", "postgres"};
    std::vector<int> clients{1, 16, 64};
};

// Only replies with status 200 count as ok and enter the latency figures; when there are none, the
// three latencies stay 0.
struct RunResult {
    size_t ok = 0;
    size_t failed = 0;
    double seconds = 0;
    double p50Ms = 0, p99Ms = 0, maxMs = 0;
};

// Empty parts are dropped, so "1,,16," gives "1" and "16".
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

bool ParseArgs(int argc, char** argv, Settings& s) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // rfind with position 0 tests for a prefix. The check comes before the one for a missing
        // value, since these options carry theirs in the same argument and may stand last.
        if (a.rfind("--benchmark_", 0) == 0) continue;
        if (i + 1 >= argc) return false;
        const std::string v = argv[++i];
        if (a == "--seconds") s.seconds = std::atof(v.c_str());
        else if (a == "--stores") s.stores = Split(v);
        else if (a == "--clients") {
            s.clients.clear();
            for (const std::string& c : Split(v)) s.clients.push_back(std::atoi(c.c_str()));
        } else return false;
    }
    // atof turns text that is no number into 0, which the lower bound refuses along with negative
    // times.
    return s.seconds > 0 && s.seconds <= 60;
}

std::string EventBody(const std::string& uid, size_t n) {
    // The field made from n cycles through 1 to 15: n = 14 gives 15 and n = 15 gives 1 again.
    const std::string line = "EndGame,1.0.0,1,1,0,0," + uid + ",0,5,20,500," + std::to_string(n % 15 + 1) + ",35,12,,,,,,";
    return nlohmann::json{{"log", line}}.dump();
}

// Runs one thread per client, each sending its next request only after the previous reply, so the
// number of clients is also the highest number of requests in flight. The results are merged after
// all threads have ended.
RunResult Load(int port, const std::string& uid, int clients, double seconds) {
    std::atomic<size_t> issued{0};
    const auto start = Clock::now();
    // One deadline is fixed before the threads start. It is tested between requests only, so a
    // request already sent may finish after it.
    const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // Each thread writes to its own slot and the outer vectors keep their size while threads run,
    // so no lock is needed.
    std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
    std::vector<size_t> failures(static_cast<size_t>(clients), 0);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        // c is captured by value because the loop goes on changing it; the other captures may be
        // references, as the threads are joined before this function returns.
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            // Switches off the delay TCP may put on small packets, which would otherwise show up
            // in the reply times.
            client.set_tcp_nodelay(true);
            client.set_read_timeout(std::chrono::seconds(30));
            std::vector<double>& mine = latencies[static_cast<size_t>(c)];
            // Room for 65536 samples keeps reallocation out of the request loop until a client
            // exceeds that.
            mine.reserve(1 << 16);
            while (Clock::now() < end) {
                const size_t n = issued.fetch_add(1);
                // fetch_add returns the value before the addition, so the numbers 0 to 399999 are
                // sent and a client drawing 400000 or more stops.
                if (n >= kMaxRequestsPerRun) break;
                const std::string body = EventBody(uid, n);
                // The clock starts after the body is built, so the latency covers the post alone.
                const auto t0 = Clock::now();
                const auto result = client.Post("/archery/android/log", body, "application/json");
                const auto t1 = Clock::now();
                // An empty result means that no HTTP reply arrived, so it must be tested before
                // the status is read.
                if (!result || result->status != 200) {
                    // Every failure is counted, but only a client's first one is printed, so a
                    // dead server does not flood the output.
                    if (failures[static_cast<size_t>(c)]++ == 0)
                        std::fprintf(stderr, "client %d: %s\n", c,
                                     result ? ("HTTP " + std::to_string(result->status)).c_str()
                                            : httplib::to_string(result.error()).c_str());
                    continue;
                }
                mine.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            }
        });
    }
    for (std::thread& t : threads) t.join();
    RunResult r;
    // Taken after the joins, so the rate is divided by the time really spent, including requests
    // that ended past the deadline.
    r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    for (size_t f : failures) r.failed += f;
    r.ok = all.size();
    if (!all.empty()) {
        std::sort(all.begin(), all.end());
        // Both percentiles are plain positions in the sorted list: with 200 samples, p50 is
        // element 100, p99 is element 198 and the maximum is element 199.
        r.p50Ms = all[all.size() / 2];
        r.p99Ms = all[std::min(all.size() - 1, all.size() * 99 / 100)];
        r.maxMs = all.back();
    }
    return r;
}

// Counts the stored events by running the server program's own report command. Output that is not
// a JSON object, or has no "events", gives -1, which can never equal a number of posted lines.
int64_t StoredEvents(const std::string& storeUrl) {
    const auto result = ServerProcess::Run({"report", "--json", "--store", storeUrl});
    const auto report = nlohmann::json::parse(result.out, nullptr, false);
    return report.is_object() ? report.value("events", int64_t{-1}) : -1;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!ParseArgs(argc, argv, settings)) {
        std::fprintf(stderr, "usage: bench_server [--seconds S (0-60]] [--stores sqlite,postgres] [--clients 1,16,64]\n");
        return 2;
    }
    std::printf("event-log lines posted to quiverfall-server (default settings, --quiet), %.1f s per run\n",
                settings.seconds);
    std::printf("%-9s %8s %12s %10s %10s %10s %8s\n", "store", "clients", "lines/s", "p50 ms", "p99 ms", "max ms",
                "failed");
    int status = 0;
    for (const std::string& kind : settings.stores) {
        // The folder and the cluster are declared before the server, so they are destroyed after
        // it and its store outlives it.
        qf::test::TempDir dir;
        std::unique_ptr<qf::test::PostgresCluster> cluster;
        std::string url;
        if (kind == "sqlite") {
            url = "sqlite:" + (dir / "bench.db");
        } else if (kind == "postgres") {
            cluster = std::make_unique<qf::test::PostgresCluster>(/*durable=*/true);
            if (!cluster->ok()) {
                std::fprintf(stderr, "postgres: %s\n", cluster->error().c_str());
                status = 1;
                // A cluster that fails to start costs only this store: the others still run and
                // the exit status becomes 1. An unknown store name ends the program at once with
                // 2.
                continue;
            }
            url = cluster->NewDatabase();
        } else {
            std::fprintf(stderr, "unknown store %s\n", kind.c_str());
            return 2;
        }
        // One server and one store serve all client counts in turn, so later runs write to a store
        // that already holds the lines of earlier ones.
        ServerProcess server({"--store", url, "--quiet"});
        if (!server.started()) {
            std::fprintf(stderr, "%s: the server did not start:\n%s\n", kind.c_str(), server.Log().c_str());
            status = 1;
            continue;
        }
        httplib::Client client("127.0.0.1", server.port());
        const auto reg = client.Post("/archery/android/game", R"({"act":1})", "application/json");
        const auto account = reg ? nlohmann::json::parse(reg->body, nullptr, false) : nlohmann::json();
        // Stays empty when the registration gets no reply or one without a JSON object; the load
        // then runs with an empty uid field.
        const std::string uid = account.is_object() ? account.value("uid", "") : "";
        size_t posted = 0;
        for (int clients : settings.clients) {
            const RunResult r = Load(server.port(), uid, clients, settings.seconds);
            // Summed over all runs of this store, because the check at the end compares against
            // everything the store holds.
            posted += r.ok;
            std::printf("%-9s %8d %12.0f %10.2f %10.2f %10.2f %8zu\n", kind.c_str(), clients, r.ok / r.seconds,
                        r.p50Ms, r.p99Ms, r.maxMs, r.failed);
            std::fflush(stdout);
            if (r.failed) status = 1;
        }
        // The server is stopped and waited for before counting, so it has finished writing when
        // the report reads the store.
        server.Signal(SIGTERM);
        server.Wait();
        const int64_t stored = StoredEvents(url);
        if (stored != static_cast<int64_t>(posted)) {
            std::fprintf(stderr, "%s: %zu lines answered 200 but the store holds %lld\n", kind.c_str(), posted,
                         static_cast<long long>(stored));
            status = 1;
        }
    }
    return status;
}
