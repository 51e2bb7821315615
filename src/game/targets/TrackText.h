#pragma once
// What a drawn track adds to its placement record, so that a stage file keeps its tracks: its
// speed, its walking mode and its points, as three more items after its motion program, which the
// motion reader passes over:
//
//     Track_1_0_0_0_1_1_1_0_3_[AnimationNumber:0] ... [ZombieRandomX:0] [TrackSpeed:2] [TrackGoBack:False] [TrackPoints:-1;0;30|1.25;0;30.5]
//
// The points are the line's own (local) positions, "x;y;z" each, joined by "|" ("" for none);
// numbers as the stage texts write them. None of it holds a comma, an underscore, a blank, a colon
// or a bracket, so the record keeps its eleven fields.
#include <string>
#include <string_view>

namespace qf {

class LineRenderer;
class TrueTrack;

class TrackText {
public:
    static void Append(std::string& program, const TrueTrack& track, const LineRenderer& line);
    // Reads the track items present in a record's program text into the track and its line (an
    // item that is absent keeps its value); false with `error`, nothing changed, when one is
    // malformed.
    static bool Read(std::string_view program, TrueTrack& track, LineRenderer& line, std::string& error);
};

}  // namespace qf
