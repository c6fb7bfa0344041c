/*
 * Replays the frozen exhaustive refinement on the venue's own cells. For subset sizes k from 1 up,
 * it takes every k-cell subset in lexicographic order, applies every splay combination within it
 * and scores each with the frozen quick prediction. A candidate wins only with a strictly lower
 * evenness score, a balanced result and end aims within the coverage limits.
 */
#include "support/ReferenceSearch.h"

#include <numeric>

#include "engine/CalculationResults.h"
#include "engine/Environment.h"
#include "support/reference/Prediction.h"

namespace polvane {

namespace {

std::vector<int> Indices(const Environment& venue)
{
    std::vector<int> out;
    const Cells& cells = venue.LineArray().Cells();
    for (int i = 1; i <= cells.Count(); ++i)
        out.push_back(cells.Item(i).GetSplayIndex());
    return out;
}

} // namespace

ReferenceSearch::Outcome ReferenceSearch::Run(Environment& venue, std::int64_t bound,
                                              std::chrono::steady_clock::duration limit)
{
    AutoConfigure(venue).DesignInitialSplays();
    const auto start = std::chrono::steady_clock::now();
    // No deadline when the limit is duration::max(), since adding that to now would overflow.
    const auto deadline = limit == std::chrono::steady_clock::duration::max()
                              ? std::chrono::steady_clock::time_point::max()
                              : start + limit;
    Cells& cells = venue.LineArray().Cells();
    const int n = cells.Count();
    const bool flown = venue.LineArray().Configuration() == ConfigurationCode::Flown;
    // Indexed by cell number 1..n; slot 0 is unused.
    std::vector<int> choices(static_cast<std::size_t>(n + 1)), initial(choices.size());
    for (int i = 1; i <= n; ++i) {
        choices[static_cast<std::size_t>(i)] = static_cast<int>(cells.Item(i).GetPossibleSplays().size());
        initial[static_cast<std::size_t>(i)] = cells.Item(i).GetSplayIndex();
    }
    std::vector<int> best = initial;
    float bestScore = reference::Prediction(venue).Run(false).EvennessScore;
    // Each candidate forces the bumper back to this angle, so a turn made by one prediction does
    // not carry into the next.
    const Angle level = venue.LineArray().Bumper().Angle();
    Outcome outcome;
    std::int64_t& tried = outcome.tried;
    bool stopped = false;
    for (int k = 1; k <= n && !stopped;) {
        const float sweepStart = bestScore;
        std::vector<int> subset(static_cast<std::size_t>(k));
        std::iota(subset.begin(), subset.end(), 1);
        while (!stopped) {
            bool searchable = true;
            for (const int member : subset)
                if (choices[static_cast<std::size_t>(member)] <= 0)
                    searchable = false;
            // The first member starts from its current index and the others from 1: with k = 1 and
            // a cell at index 3 of 5, indices 3, 4 and 5 are tried.
            std::vector<int> current = initial;
            for (std::size_t m = 1; m < subset.size(); ++m)
                current[static_cast<std::size_t>(subset[m])] = 1;
            while (searchable && !stopped) {
                for (int i = 1; i <= n; ++i)
                    if (current[static_cast<std::size_t>(i)] >= 1)
                        cells.Item(i).SetSplayIndex(current[static_cast<std::size_t>(i)]);
                venue.LineArray().Bumper().ForceAngle(level);
                const CalculationResults r = reference::Prediction(venue).Run(true);
                ++tried;
                bool within = true;
                // Flown, the top cell is the first result; stacked, it is the last. No cell
                // results count as within the limits.
                if (!r.CellResults.empty()) {
                    const CellResult& top = flown ? r.CellResults.front() : r.CellResults.back();
                    const CellResult& bottom = flown ? r.CellResults.back() : r.CellResults.front();
                    within = top.Aim.Degrees() <=
                                 r.UpperCoverageAngle.Degrees() + venue.AutoCalcOverthrow() &&
                             r.LowerCoverageAngle.Degrees() - venue.AutoCalcUnderthrow() <=
                                 bottom.Aim.Degrees();
                }
                if (r.EvennessScore < bestScore && r.Balanced && within) {
                    bestScore = r.EvennessScore;
                    best = current;
                    outcome.accepted.push_back({tried, bestScore, best});
                }
                if (tried >= bound || std::chrono::steady_clock::now() > deadline)
                    stopped = true;
                // Odometer step, first member fastest: a member past its choice count returns to 1
                // and carries, and a carry past the last member ends the subset.
                std::size_t m = 0;
                for (; m < subset.size(); ++m) {
                    int& count = current[static_cast<std::size_t>(subset[m])];
                    if (++count <= choices[static_cast<std::size_t>(subset[m])])
                        break;
                    count = 1;
                }
                if (m == subset.size())
                    break;
            }
            // Member m can reach at most n - (k - 1 - m): with n = 4 and k = 2, {2, 4} becomes {3,
            // 4}, which has no successor.
            int m = k - 1;
            while (m >= 0 && subset[static_cast<std::size_t>(m)] == n - (k - 1 - m))
                --m;
            if (m < 0)
                break;
            ++subset[static_cast<std::size_t>(m)];
            for (int after = m + 1; after < k; ++after)
                subset[static_cast<std::size_t>(after)] = subset[static_cast<std::size_t>(after - 1)] + 1;
        }
        if (stopped)
            break;
        initial = best;
        // An improved sweep repeats the same size from the new best; only an unchanged score moves
        // on to k + 1.
        if (bestScore == sweepStart)
            ++k;
    }
    for (int i = 1; i <= n; ++i)
        if (best[static_cast<std::size_t>(i)] >= 1)
            cells.Item(i).SetSplayIndex(best[static_cast<std::size_t>(i)]);
    outcome.indices = Indices(venue);
    outcome.score = bestScore;
    return outcome;
}

} // namespace polvane
