#pragma once

#include <cstdint>
#include <vector>

#include "model/Angle.h"
#include "model/Point2D.h"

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
    // The cells above the first one whose splay differs from the last call's are taken as
    // they were then: call Forget when anything but the splays may have changed.
    bool Refuses(const Environment& venue);
    void Forget()
    {
        remembered_ = false;
        coverageRemembered_ = false;
    }

private:
    bool RefusesUnsafely(const Environment& venue);

    // What the cells down to one came to, the same whatever the cells after it.
    struct After {
        std::uint64_t splay = 0; // the bits of the cell's splay in radians
        Angle running;
        Point2D previous;
        float weight = 0.0f;
        float sx = 0.0f;
        float sy = 0.0f;
    };
    std::vector<After> after_; // per cell, of the last call
    Point2D firstCenter_, lastCenter_;
    Angle firstAim_, lastAim_;
    bool remembered_ = false;
    // The coverage angles from the last top and bottom centres.
    Point2D upperFrom_, lowerFrom_;
    float upper_ = 0.0f;
    float lower_ = 0.0f;
    bool coverageRemembered_ = false;

    bool usable_ = false;
    bool flown_ = true;
    float overthrow_ = 0.0f;
    float underthrow_ = 0.0f;
};

} // namespace polvane
