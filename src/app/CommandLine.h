#pragma once
// The quiverfall program's options. Parsing never exits or throws: it says what to do.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qf {

struct LaunchOptions {
    bool headless = false;
    bool driver = false;
    std::string dataDir;                // empty: the usual data directory
    std::optional<uint64_t> seed;
    int width = 768;                    // --size: the layout size in headless mode,
    int height = 1366;                  // the window's size in window mode
    bool sized = false;                 // --size was given (else the window has its default size)
    std::optional<int> frames;          // run this many frames, then exit
    std::string screenshot;             // with frames: the PNG of the last frame (window runs only)
    float dt = 1.0f / 60.0f;            // fixed frame time of headless runs and driver steps
    std::string scene = "Loading";
    bool autoplay = false;              // a built-in player plays the authored stages, then the run ends
    std::optional<int> stages;          // autoplay: play only the first N stages
    bool help = false;
};

class CommandLine {
public:
    // False with an error text (for example "unknown option '--fast'") for a bad command line.
    static bool Parse(const std::vector<std::string>& args, LaunchOptions& out, std::string& error);
    static bool Parse(int argc, char** argv, LaunchOptions& out, std::string& error);
    // The usage text, one line per option.
    static std::string Usage();
};

}  // namespace qf
