#pragma once

#include "model/Angle.h"

namespace polvane {

class Environment;

// Refuses an Auto-Configure candidate before its prediction where the prediction would
// refuse it: an array on two hang points that does not balance, or a top or bottom cell
// aiming past the overthrow or underthrow limit. It works out only what those decisions
// need (each cell's front corners and source, the top and bottom cells' centres, the
// coverage angles) with the very operations of the prediction's geometry, in the same
// order and precision, so that it refuses exactly what the prediction would.
//
// A bumper on one hang point is levelled from the centre of gravity before anything is
// decided; there, and wherever the prediction would work on a held copy of the venue, the
// screen refuses nothing and the prediction decides.
class CandidateScreen {
public:
    // `overthrow` and `underthrow` are the limits the search accepts candidates within,
    // in degrees.
    CandidateScreen(const Environment& venue, float overthrow, float underthrow);

    // True when the venue's current splays make a candidate that the search would refuse.
    bool Refuses(const Environment& venue) const;

private:
    bool RefusesUnsafely(const Environment& venue) const;

    bool usable_ = false;
    bool flown_ = true;
    float overthrow_ = 0.0f;
    float underthrow_ = 0.0f;
};

} // namespace polvane
