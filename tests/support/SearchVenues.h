#pragma once

#include <memory>

namespace polvane {

class Environment;

// The venues Auto-Configure's search is measured and compared on.
class SearchVenues {
public:
    // A flown column of `cells` cells over a floor, a balcony and a rear riser, in a
    // cleared venue, limits 5 degrees (the benchmarks' hall).
    static std::unique_ptr<Environment> Hall(int cells);
    // 24 cells at 5 degrees curving down over a raked floor and a high balcony, dual-point
    // rigging, the limits the options start with (2 degrees).
    static std::unique_ptr<Environment> SteepHall();
};

} // namespace polvane
