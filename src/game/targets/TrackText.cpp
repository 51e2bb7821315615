/*
 * Writes a drawn track's speed, mode and points as bracketed items behind a motion program, and
 * reads them back from the same text. Points use ';' and '|' because ',' and '_' already separate
 * records and fields in the placement string.
 */
#include "game/targets/TrackText.h"
#include "engine/render/LineRenderer.h"
#include "game/stage/FloatText.h"
#include "game/targets/TargetAnimationText.h"
#include "game/targets/TrueTrack.h"
#include <cmath>
#include <optional>
#include <vector>

namespace qf {
namespace {

// Empty text is a valid list of no points, while nullopt means malformed.
std::optional<std::vector<Vector3>> ParsePoints(std::string_view text) {
    std::vector<Vector3> points;
    if (text.empty()) return points;
    size_t start = 0;
    // The `<=` gives a trailing '|' one more pass over an empty point, so "1;2;3|" is refused.
    while (start <= text.size()) {
        size_t end = text.find('|', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view point = text.substr(start, end - start);
        float xyz[3];
        size_t from = 0;
        for (int i = 0; i < 3; ++i) {
            size_t to = point.find(';', from);
            // The first two numbers must be followed by ';' and the third must not: "1;2" fails at
            // the second number, "1;2;3;4" at the third.
            if ((i < 2) == (to == std::string_view::npos)) return std::nullopt;  // exactly three numbers
            if (to == std::string_view::npos) to = point.size();
            auto v = FloatText::ParseFloat(point.substr(from, to - from));
            if (!v) return std::nullopt;
            xyz[i] = *v;
            from = to + 1;
        }
        points.emplace_back(xyz[0], xyz[1], xyz[2]);
        start = end + 1;
    }
    return points;
}

}  // namespace

void TrackText::Append(std::string& out, const TrueTrack& track, const LineRenderer& line) {
    out += " [TrackSpeed:";
    FloatText::Append(out, track.TrackSpeed);
    out += "] [TrackGoBack:";
    out += track.TrackGoBack ? "True" : "False";
    out += "] [TrackPoints:";
    for (size_t i = 0; i < line.positions.size(); ++i) {
        if (i > 0) out += '|';
        const Vector3& p = line.positions[i];
        FloatText::Append(out, p.x);
        out += ';';
        FloatText::Append(out, p.y);
        out += ';';
        FloatText::Append(out, p.z);
    }
    out += ']';
}

bool TrackText::Read(std::string_view program, TrueTrack& track, LineRenderer& line, std::string& error) {
    std::vector<TargetAnimationText::Item> items;
    if (!TargetAnimationText::Split(program, items, error)) return false;
    std::optional<float> speed;
    std::optional<std::vector<Vector3>> points;
    if (const auto* item = TargetAnimationText::Find(items, "TrackSpeed")) {
        speed = FloatText::ParseFloat(item->value);
        // Written as a negated `>` so that NaN is refused too; isfinite then stops infinity.
        if (!speed || !(*speed > 0) || !std::isfinite(*speed)) {
            error = "TrackSpeed: \"" + item->value + "\" is not a speed above 0";
            return false;
        }
    }
    if (const auto* item = TargetAnimationText::Find(items, "TrackPoints")) {
        points = ParsePoints(item->value);
        if (!points) {
            error = "TrackPoints: \"" + item->value + "\" is not a list of x;y;z points joined by |";
            return false;
        }
    }
    // Assignments wait until speed and points have both passed, so a failed read leaves track and
    // line unchanged. An absent item keeps its old value, but a TrackGoBack other than "True"
    // counts as false.
    if (speed) track.TrackSpeed = *speed;
    if (const auto* item = TargetAnimationText::Find(items, "TrackGoBack")) track.TrackGoBack = item->value == "True";
    if (points) line.positions = std::move(*points);
    return true;
}

}  // namespace qf
