/*
 * Turns the command line into a LaunchOptions by way of one table, kOptions, which also yields the
 * usage text. Parse splits each argument into a name and a value, finds the table entry and lets
 * its apply function check and store the value. Rules between options are tested only after the
 * last argument, so the order in which options are given does not matter. The first fault ends the
 * parse with an error text.
 */
#include "CommandLine.h"
#include "engine/driver/Driver.h"
#include <algorithm>
#include <charconv>
#include <cmath>

namespace qf {
namespace {

using Apply = bool (*)(LaunchOptions& o, const std::string& value, std::string& error);

// One row of the table. Parse hands apply a value only when argument is set, and an empty string
// for a flag; apply returns false after filling in the error text.
struct Option {
    const char* name;
    const char* argument;  // nullptr: a flag
    const char* help;
    Apply apply;
};

// Accepts the text only if from_chars uses all of it: "12" passes, while "12a", " 12", "+12" and
// the empty string fail. A number too large for T fails through ec, and a minus sign is refused
// when T is unsigned.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Reads a decimal number, for --skill as well as for times. The used count refuses trailing text:
// "0.5s" stops after 3 of its 4 characters. stod also reads "nan" and "inf", which isfinite turns
// away.
bool ParseSeconds(const std::string& text, float& out) {
    try {
        size_t used = 0;
        const double v = std::stod(text, &used);
        // Beyond a float's range the conversion below would be undefined.
        if (used != text.size() || !std::isfinite(v) || std::fabs(v) > 1e30) return false;
        out = static_cast<float>(v);
        return true;
    } catch (...) {
        // stod throws when there is no number at all or when it is out of a double's range; both
        // become a plain refusal here.
        return false;
    }
}

// The order of the rows is the order of the usage text. A new option needs its row here, and a
// check at the end of Parse if it depends on other options.
const Option kOptions[] = {
    {"--headless", nullptr, "no window, renderer or audio device",
     [](LaunchOptions& o, const std::string&, std::string&) { return o.headless = true; }},
    {"--driver", nullptr, "read one JSON command per line on stdin, answer one JSON line each (docs/driver.md)",
     [](LaunchOptions& o, const std::string&, std::string&) { return o.driver = true; }},
    {"--data-dir", "DIR", "where saves and logs live",
     [](LaunchOptions& o, const std::string& v, std::string& e) {
         // The comma operator sets the error text and then returns false; the other rows refuse a
         // value in the same way.
         if (v.empty()) return e = "--data-dir needs a directory", false;
         o.dataDir = v;
         return true;
     }},
    {"--seed", "N", "seed of the game's random generator, so runs repeat",
     [](LaunchOptions& o, const std::string& v, std::string& e) {
         uint64_t seed = 0;
         if (!ParseNumber(v, seed)) return e = "--seed needs a whole number, not '" + v + "'", false;
         o.seed = seed;
         return true;
     }},
    {"--size", "WxH",
     "the window's size (shrunk to fit the display), or the layout size in headless mode (default 768x1366)",
     [](LaunchOptions& o, const std::string& v, std::string& e) {
         const size_t x = v.find('x');
         int w = 0, h = 0;
         // For "768x1366" x is 3, which gives "768" and "1366". The split is at the first x, so
         // "768x1366x2" leaves "1366x2" as the height and ParseNumber refuses it. The test for
         // npos must come first, since the substr calls rely on a position that was found.
         if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w <= 0 ||
             h <= 0 || w > 16384 || h > 16384)
             return e = "--size needs WIDTHxHEIGHT in pixels, e.g. 768x1366, not '" + v + "'", false;
         o.width = w;
         o.height = h;
         o.sized = true;
         return true;
     }},
    {"--frames", "N", "run N frames and exit",
     [](LaunchOptions& o, const std::string& v, std::string& e) {
         int n = 0;
         // 0 is allowed here; only together with --screenshot does Parse refuse it.
         if (!ParseNumber(v, n) || n < 0) return e = "--frames needs a whole number from 0, not '" + v + "'", false;
         o.frames = n;
         return true;
     }},
    {"--screenshot", "FILE", "write the last frame (of --frames N, default 1) as a PNG picture; needs a window",
     [](LaunchOptions& o, const std::string& v, std::string& e) {
         if (v.empty()) return e = "--screenshot needs a file name", false;
         o.screenshot = v;
         return true;
     }},
    {"--dt", "S", "fixed frame time in seconds (default 1/60)",
     [](LaunchOptions& o, const std::string& v, std::string& e) {
         float dt = 0;
         // The bounds are the driver's own, so a frame time taken here is also within its limits.
         if (!ParseSeconds(v, dt) || !(dt >= Driver::kMinDeltaTime && dt <= Driver::kMaxDeltaTime))
             return e = "--dt needs seconds above 0 (from 0.0001 to 10), not '" + v + "'", false;
         o.dt = dt;
         return true;
     }},
    {"--scene", "NAME", "the scene to start in (default Loading)",
     [](LaunchOptions& o, const std::string& v, std::string& e) {
         if (v.empty()) return e = "--scene needs a scene name", false;
         o.scene = v;
         return true;
     }},
    {"--autoplay", nullptr, "a built-in player plays every authored stage once, printing each shot and result",
     [](LaunchOptions& o, const std::string&, std::string&) { return o.autoplay = true; }},
    {"--stages", "N", "with --autoplay: play only the first N stages",
     [](LaunchOptions& o, const std::string& v, std::string& e) {
         int n = 0;
         if (!ParseNumber(v, n) || n < 1) return e = "--stages needs a whole number from 1, not '" + v + "'", false;
         o.stages = n;
         return true;
     }},
    {"--stage-list", "A,B,...", "with --autoplay: play only these stages, in this order",
     [](LaunchOptions& o, const std::string& v, std::string& e) {
         std::vector<int> list;
         size_t start = 0;
         // The test is <= so that an empty last piece is still looked at: for "3," start becomes
         // 2, the text's size, and the empty piece is refused. An empty value fails the same way,
         // so a list that is taken holds at least one stage, and Parse can read an empty stageList
         // as "not given".
         while (start <= v.size()) {
             // Without a further comma find gives npos, which min turns into the end of the text;
             // start then lands past the end and the loop stops.
             const size_t comma = std::min(v.find(',', start), v.size());
             int n = 0;
             if (!ParseNumber(v.substr(start, comma - start), n) || n < 1)
                 return e = "--stage-list needs stage numbers from 1 joined by commas, not '" + v + "'", false;
             list.push_back(n);
             start = comma + 1;
         }
         o.stageList = std::move(list);
         return true;
     }},
    {"--skill", "S", "with --autoplay: how well it shoots, from 1 (exact, the default) down toward 0 (docs/autoplay.md)",
     [](LaunchOptions& o, const std::string& v, std::string& e) {
         float skill = 0;
         if (!ParseSeconds(v, skill) || skill <= 0.0f || skill > 1.0f)
             return e = "--skill needs a number above 0, at most 1, not '" + v + "'", false;
         o.skill = skill;
         return true;
     }},
    {"--help", nullptr, "print this text",
     [](LaunchOptions& o, const std::string&, std::string&) { return o.help = true; }},
};

// Names must match in full; "--frame" does not find "--frames".
const Option* FindOption(const std::string& name) {
    for (const Option& o : kOptions)
        if (name == o.name) return &o;
    return nullptr;
}

}  // namespace

bool CommandLine::Parse(const std::vector<std::string>& args, LaunchOptions& out, std::string& error) {
    // Starts from the defaults, so nothing of an earlier parse survives. After a failure out holds
    // the options applied up to that point. An option given twice keeps its last value.
    out = LaunchOptions{};
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Splits at the first '=' only, so "--scene=A=B" gives the value "A=B". An argument that
        // does not begin with "--" is left whole.
        if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (name == "-h") name = "--help";
        const Option* option = FindOption(name);
        if (!option) {
            error = "unknown option '" + args[i] + "'";
            return false;
        }
        // The next argument is taken as the value whatever it looks like: "--data-dir --headless"
        // names a directory called "--headless".
        if (option->argument && !value) {
            if (i + 1 >= args.size()) {
                error = name + " needs " + option->argument;
                return false;
            }
            value = args[++i];
        }
        // value is set even when nothing follows the '=', so "--headless=" is refused as well as
        // "--headless=1".
        if (!option->argument && value) {
            error = name + " takes no value";
            return false;
        }
        if (!option->apply(out, value.value_or(""), error)) return false;
    }
    // From here on the options are checked against each other.
    if (out.driver && out.frames) {
        error = "--frames has no effect with --driver (the driver's \"step\" runs frames)";
        return false;
    }
    if (out.autoplay && out.driver) {
        error = "--autoplay and --driver cannot be combined (both would play the game)";
        return false;
    }
    if (out.stages && !out.autoplay) {
        error = "--stages has an effect only with --autoplay";
        return false;
    }
    if (!out.stageList.empty() && !out.autoplay) {
        error = "--stage-list has an effect only with --autoplay";
        return false;
    }
    if (!out.stageList.empty() && out.stages) {
        error = "--stage-list and --stages cannot be combined";
        return false;
    }
    if (out.skill && !out.autoplay) {
        error = "--skill has an effect only with --autoplay";
        return false;
    }
    if (!out.screenshot.empty() && out.driver) {
        error = "--screenshot has no effect with --driver (the driver has its \"screenshot\" command)";
        return false;
    }
    // Without --frames the screenshot is allowed, because one frame is then the default.
    if (!out.screenshot.empty() && out.frames && *out.frames == 0) {
        error = "--screenshot needs at least one frame to show (--frames 1 or more)";
        return false;
    }
    return true;
}

bool CommandLine::Parse(int argc, char** argv, LaunchOptions& out, std::string& error) {
    std::vector<std::string> args;
    // argv[0] is the program's name, not an option.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args, out, error);
}

std::string CommandLine::Usage() {
    std::string text = "usage: quiverfall [options]\n";
    for (const Option& o : kOptions) {
        std::string left = std::string("  ") + o.name + (o.argument ? std::string(" ") + o.argument : "");
        // Pads the left column to 22 characters. "  --stage-list A,B,..." is exactly 22 long, so
        // it takes the other branch and gets two spaces to keep it apart from its help text.
        if (left.size() < 22) left.resize(22, ' ');
        else left += "  ";
        text += left + o.help + "\n";
    }
    return text;
}

}  // namespace qf
