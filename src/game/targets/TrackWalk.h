#pragma once
// The rule of walking a drawn track, shared by targets that follow one during a match and by the
// track editor's preview. With n points, `number` the point last reached and `goBack` the
// direction:
//   - walking backwards: on to point number - 1; arriving at point 0 ends walking backwards;
//   - else, before the last point: on to point number + 1;
//   - at the last point: back and forth tracks (TrackGoBack) turn and walk backwards; circuits go
//     straight to point 0 and start again.
// So a back-and-forth track walks 0, 1, ..., n-1, n-2, ..., 0, 1, ... and a circuit 0, 1, ..., n-1,
// 0, 1, ...

namespace qf {

struct TrackLeg {
    int to = 0;               // the point to walk to
    bool goingBack = false;   // the walk runs backwards during this leg
    bool goBackAfter = false; // ... and still does on arrival at `to` (which becomes `number`)
};

class TrackWalk {
public:
    // The next leg from point `number` (clamped into the track) on a track of `count` points; a track
    // needs at least two points to be walked (callers check).
    static TrackLeg Next(int count, int number, bool goBack, bool trackGoBack);
};

}  // namespace qf
