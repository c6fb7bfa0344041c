#pragma once

#include <vector>

namespace polvane {

// A place in one sweep of Auto-Configure's search: which subset of k cells is varied and
// the splay index every cell gets. The sweep takes the subsets in lexicographic order
// (a subset with a cell of no allowed splays is passed over) and counts through each
// like an odometer, the first member fastest: member 1 from its initial index, the others
// from 1, every cell outside the subset at its initial index. The order depends on
// nothing the search accepts, so a copy of a cursor walks on exactly as the original.
//
// Many combinations come round more than once: one whose varied cells partly stand at
// their initial index is also a combination of every other subset holding the cells that
// do not. Its score was compared with the best the first time, and the best only falls
// (ties keep the earlier), so a repeat can never be accepted; `Repeat` finds most of them
// from the place in the sweep alone, remembering nothing.
class SweepCursor {
public:
    // `choices` and `initial` hold an entry per cell, 1-based (entry 0 is not read).
    // `afterSmallerSweep`: the sweep before this one had one member fewer per subset, the
    // same initial indices, and ran to its end.
    SweepCursor(int subsetSize, std::vector<int> choices, std::vector<int> initial,
                bool afterSmallerSweep = false);

    // False once the sweep has no combination left.
    bool Valid() const { return valid_; }
    // The splay index of every cell, 1-based; 0 for a cell of no allowed splays.
    const std::vector<int>& Indices() const { return current_; }
    // Moves on to the next combination of the sweep.
    void Next();
    // True when the combination was already tried in this sweep (a subset earlier in the
    // order reaches it) or in the smaller sweep before it. False where unsure.
    bool Repeat() const;

private:
    bool Searchable() const;
    bool ReachedBy(int size, int offInitial, bool earlierOnly) const;
    void StartSubset();
    bool NextSubset();
    void FindSearchableSubset();

    std::vector<int> choices_;
    std::vector<int> initial_;
    std::vector<int> current_;
    std::vector<int> subset_; // k distinct cell numbers, increasing
    int cells_ = 0;
    bool valid_ = false;
    bool afterSmallerSweep_ = false;
    // Every cell with allowed splays starts inside its list, so that the odometer's reach
    // is as `ReachedBy` reckons it; otherwise no combination counts as a repeat.
    bool repeatsKnown_ = false;
};

} // namespace polvane
