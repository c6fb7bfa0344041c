#pragma once

#include <chrono>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/AutoConfigure.h"

namespace polvane {

class Environment;

// THE REFERENCE: Auto-Configure's refinement as the program first did it, kept frozen for
// the tests and the benchmarks to hold the program's search against. One thread tries
// every combination of the enumeration in turn on the venue itself, each with its own quick
// prediction (the frozen copy in support/reference; every candidate's levelling starting
// from the bumper angle of the search's first prediction), and accepts it as the search
// does. The initial design is the program's own. No repeat is left out and nothing
// is refused before its prediction. Do not speed it up: its worth is in staying as it is.
class ReferenceSearch {
public:
    struct Outcome {
        std::vector<int> indices; // every cell's splay index at the end, cells 1..N
        float score = 0.0f;
        std::int64_t tried = 0;
        std::vector<AutoConfigure::Acceptance> accepted;
    };

    // The initial design, then the search until `bound` combinations are tried, `limit`
    // has passed or every subset size is done; the best combination is applied.
    static Outcome Run(Environment& venue, std::int64_t bound,
                       std::chrono::steady_clock::duration limit =
                           std::chrono::steady_clock::duration::max());
};

} // namespace polvane
