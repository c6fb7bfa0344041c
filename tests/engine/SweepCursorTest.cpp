#include "engine/SweepCursor.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace polvane {
namespace {

struct Walk {
    std::set<std::vector<int>> seen; // every combination of the sweep
    int combinations = 0;
    int repeats = 0;        // combinations seen before, in this sweep or the one before
    int flagged = 0;        // combinations the cursor calls repeats
    int wronglyFlagged = 0; // called repeats but never seen before
};

Walk Sweep(int k, const std::vector<int>& choices, const std::vector<int>& initial,
           bool afterSmaller, const std::set<std::vector<int>>& before)
{
    Walk w;
    for (SweepCursor at(k, choices, initial, afterSmaller); at.Valid(); at.Next()) {
        ++w.combinations;
        const bool seen = w.seen.count(at.Indices()) > 0 || before.count(at.Indices()) > 0;
        w.repeats += seen ? 1 : 0;
        if (at.Repeat()) {
            ++w.flagged;
            w.wronglyFlagged += seen ? 0 : 1;
        }
        w.seen.insert(at.Indices());
    }
    return w;
}

// Every subset size in turn with the same initial indices, as the search goes on when a
// sweep finds nothing better: what the cursor calls a repeat was always tried before, and
// it finds most repeats.
TEST(SweepCursorTest, RepeatsAreCombinationsTriedBefore)
{
    struct Case {
        const char* name;
        std::vector<int> choices; // entry 0 unused
        std::vector<int> initial;
    };
    const Case cases[] = {
        {"mixed", {0, 3, 4, 2, 3, 5, 3}, {0, 2, 1, 2, 3, 4, 1}},
        {"a cell without splays", {0, 3, 0, 4, 2, 3}, {0, 3, 0, 2, 1, 2}},
        {"initial at the last splay", {0, 4, 4, 4, 4, 4}, {0, 4, 4, 4, 4, 4}},
        {"initial at the first splay", {0, 3, 3, 3, 3, 3, 3}, {0, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.choices.size()) - 1;
        std::set<std::vector<int>> previous;
        int repeats = 0, flagged = 0;
        for (int k = 1; k <= n; ++k) {
            SCOPED_TRACE(::testing::Message() << "subsets of " << k);
            const Walk w = Sweep(k, c.choices, c.initial, k > 1, previous);
            EXPECT_EQ(w.wronglyFlagged, 0);
            repeats += w.repeats;
            flagged += w.flagged;
            previous = w.seen;
        }
        ASSERT_GT(repeats, 0);
        EXPECT_GE(flagged, repeats * 9 / 10) << flagged << " of " << repeats;
    }
}

// A sweep after a sweep of another subset size, or after one that moved the initial
// indices, must not take the earlier sweep's combinations for its own.
TEST(SweepCursorTest, WithoutTheSmallerSweepOnlyThisSweepCounts)
{
    const std::vector<int> choices{0, 3, 4, 2, 3, 5};
    const std::vector<int> initial{0, 2, 1, 2, 3, 4};
    for (int k = 1; k <= 5; ++k) {
        const Walk w = Sweep(k, choices, initial, false, {});
        EXPECT_EQ(w.wronglyFlagged, 0) << k;
        EXPECT_LE(w.flagged, w.repeats) << k;
    }
}

// An initial index outside a cell's list (a splay the list does not hold) makes the
// odometer's reach differ: then nothing is called a repeat.
TEST(SweepCursorTest, InitialIndexOutsideTheListCallsNothingARepeat)
{
    const std::vector<int> choices{0, 3, 4, 2};
    const std::vector<int> initial{0, 5, 1, 2};
    for (int k = 1; k <= 3; ++k) {
        const Walk w = Sweep(k, choices, initial, k > 1, {});
        EXPECT_EQ(w.flagged, 0) << k;
    }
}

} // namespace
} // namespace polvane
