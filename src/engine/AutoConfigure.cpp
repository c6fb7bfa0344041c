/*
 * Designs the array's splays in two stages. DesignInitialSplays runs three passes of DesignPass,
 * each from a fresh prediction. A pass shares the cells among the seating areas in proportion to
 * the triangle each area makes with the predicted centre of gravity, then aims each cell at its
 * own stretch of its area; carry_ and aims_ persist from pass to pass. Run then, with refinement
 * on, sweeps combinations of allowed splay indices in growing subset sizes through
 * CandidateWorkers, takes the scored blocks back in sweep order, keeps the lowest evenness score
 * and applies its indices to the cells.
 */
#include "engine/AutoConfigure.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <exception>
#include <optional>

#include "engine/AutoConfigureServices.h"
#include "engine/CalculationResults.h"
#include "engine/CandidateWorkers.h"
#include "engine/CaptionLabel.h"
#include "engine/Environment.h"
#include "engine/ProgressController.h"
#include "engine/SweepCursor.h"
#include "model/Units.h"

namespace polvane {

namespace {

// Milliseconds between progress reports. nextProgress advances by this from the start time, not
// from each report's time, so a late report can be followed quickly by more until it catches up.
constexpr std::int64_t kProgressIntervalMs = 200;
constexpr float kTargetHeightFeet = 7.0f;

} // namespace

double AutoConfigure::TriangleArea(const Point2D& p1, const Point2D& p2, const Point2D& p3)
{
    const double a = p1.DistanceTo(p2);
    const double b = p2.DistanceTo(p3);
    const double c = p3.DistanceTo(p1);
    // Heron's formula in product form, 16·area² = (−a+b+c)(a+b+c)(a−b+c)(a+b−c): for sides 3, 4
    // and 5 the product is 6·12·4·2 = 576, giving 36 and an area of 6.
    const double q = (-a + b + c) * (a + b + c) * (a - b + c) * (a + b - c) / 16.0;
    // Rounding can take a flat triangle a hair below zero.
    return q > 0.0 ? std::sqrt(q) : 0.0;
}

float AutoConfigure::TargetHeight(UnitsCode units)
{
    // Metric venues get the 7 feet converted through kMetresPerFoot; any other unit code keeps
    // feet.
    return units == UnitsCode::Metric ? kTargetHeightFeet * kMetresPerFoot : kTargetHeightFeet;
}

std::string AutoConfigure::FormatTimeRemaining(std::int64_t remainingMs)
{
    // Splits the milliseconds by repeated flooring: 3,723,000 ms gives 3723 s, then 62 m and 3 s,
    // then 1 h and 2 m, so "1h 2m 3s".
    double s = static_cast<double>(remainingMs) / 1000.0;
    double m = std::floor(s / 60.0);
    s -= 60.0 * m;
    const double h = std::floor(m / 60.0);
    m -= 60.0 * h;
    // Whole units only, since fractions are floored away: 5,999 ms shows as "5s".
    const auto whole = [](double v) { return std::to_string(static_cast<long long>(std::floor(v))); };
    // Leading units that are zero are left out; with no hours and no minutes only the seconds
    // show, "0s" included.
    if (h > 0)
        return whole(h) + "h " + whole(m) + "m " + whole(s) + "s";
    if (m > 0)
        return whole(m) + "m " + whole(s) + "s";
    return whole(s) + "s";
}

std::string AutoConfigure::FormatPercent(double fraction)
{
    char buf[64];
    // A non-finite fraction shows as 0.00%. Otherwise 0.125 becomes 12.5 and prints "12.50%", and
    // a fraction past 1 prints above 100%.
    const double percent = std::isfinite(fraction) ? fraction * 100.0 : 0.0;
    const auto result = std::to_chars(buf, buf + sizeof buf, percent, std::chars_format::fixed, 2);
    return std::string(buf, result.ptr) + "%";
}

std::string AutoConfigure::FormatCount(std::int64_t count) { return std::to_string(count); }

std::vector<int> AutoConfigure::ShareCells(const std::vector<float>& triangles, int cells,
                                           float& carry)
{
    float total = 0.0f;
    for (float a : triangles)
        total += a;
    // A zero total is replaced by a tiny one, so that every share works out to 0 rather than
    // dividing by zero.
    if (total == 0.0f)
        total = 0.000001f;
    std::vector<int> shares;
    shares.reserve(triangles.size());
    for (float a : triangles) {
        const float exact = a / total * static_cast<float>(cells);
        int share = static_cast<int>(exact);
        // Carry adds up the dropped fractions; once it passes 0.99 this area gets one more cell
        // and carry drops by one. Three equal triangles and 4 cells give 1.333 each: carry goes
        // 0.333, 0.667, 1.0, so the shares are 1, 1 and 2.
        carry = carry + exact - static_cast<float>(share);
        if (carry > 0.99f) {
            share += 1;
            carry -= 1.0f;
        } else if (carry < -0.99f) {
            share -= 1;
            carry += 1.0f;
        }
        shares.push_back(share);
    }
    return shares;
}

CalculationResults AutoConfigure::DesignInitialSplays(bool engineeringMode)
{
    // carry_ and aims_ start fresh for each design but carry from pass to pass, so a slot a pass
    // leaves unassigned keeps the earlier pass's aim, or a default Angle in the first pass.
    carry_ = 0.0f;
    aims_.assign(static_cast<std::size_t>(venue_.LineArray().Cells().Count()), Angle());
    CalculationResults results;
    for (int pass = 0; pass < 3; ++pass) {
        // Each prediction sees the splays the pass before set. The returned results are the third
        // prediction's, made before the last DesignPass changed the splays.
        results = venue_.GenerateCalculations(false, engineeringMode);
        DesignPass(results);
    }
    return results;
}

void AutoConfigure::DesignPass(const CalculationResults& results)
{
    LineArray& array = venue_.LineArray();
    Cells& cells = array.Cells();
    const int n = cells.Count();
    const bool flown = array.Configuration() == ConfigurationCode::Flown;
    const Planes& areas = venue_.SeatingAreas();

    // Nothing to share out or nothing to aim at: the splays stay as they are.
    if (n == 0 || areas.Count() == 0 || static_cast<int>(results.CellResults.size()) != n)
        return;
    // R is the common apex of every area's triangle.
    const Point2D r = results.CenterOfGravity;

    std::vector<float> triangle;
    triangle.reserve(static_cast<std::size_t>(areas.Count()));
    for (int i = 1; i <= areas.Count(); ++i) {
        const Plane& area = areas.Item(i);
        triangle.push_back(static_cast<float>(TriangleArea(r, area.FrontPoint(), area.BackPoint())));
    }
    const std::vector<int> shares = ShareCells(triangle, n, carry_);

    const float lift = TargetHeight(venue_.Units());
    int slot = 0; // slots 1..N across all areas, in list order
    for (int i = 1; i <= areas.Count(); ++i) {
        const Plane& area = areas.Item(i);
        const int share = shares[static_cast<std::size_t>(i - 1)];
        const float a = triangle[static_cast<std::size_t>(i - 1)];
        // The share of the triangle's area that each of this area's cells is to cover.
        const float perCell = share > 0 ? a / static_cast<float>(share) : 0.0f;

        const Point2D f = area.FrontPoint();
        const Point2D b = area.BackPoint();
        const float length = area.Length();
        const float slope = area.Slope();
        // Twice the height of R above the area's line, measured vertically and signed.
        const float denominator = -r.x * f.y - length * r.y + b.x * f.y + (r.x - f.x) * b.y;
        Point2D p = f;
        for (int c = 0; c < share && slot < n; ++c) {
            ++slot;
            // The step is the same for every cell of the area, so its cells get equal stretches
            // one after another from the front point. A zero denominator gives a non-finite step,
            // and q then stays at p.
            const float step = (-2.0f * length * perCell) / denominator;
            Point2D q = p;
            if (std::isfinite(step)) {
                q.x = p.x + step;
                // q lies on the area's line through f at the area's slope, raised by the target
                // height.
                q.y = f.y + (q.x - f.x) * slope + lift;
            }
            if (!std::isfinite(q.y))
                q.y = p.y;
            const Point2D target = p.MidPointWith(q);
            const int cell = flown ? n - slot + 1 : slot;
            aims_[static_cast<std::size_t>(slot - 1)].ConstructFromPoints(
                results.CellResults[static_cast<std::size_t>(cell - 1)].Source, target);
            p = q;
        }
    }

    Bumper& bumper = array.Bumper();
    // For a flown array with bumper adjust on, the bumper takes the last slot's aim, which is cell
    // 1's.
    if (flown && venue_.AutoCalcBumperAdjust())
        bumper.SetAngle(aims_[static_cast<std::size_t>(n - 1)]);

    // Splays are the differences between consecutive aims: running starts at the bumper angle and
    // after each cell comes to that cell's aim. Flown, with the bumper at −2° and aims −5° then
    // −9°, the splays are 3° and 4°.
    Angle running = bumper.Angle();
    for (int i = 1; i <= n; ++i) {
        Cell& cell = cells.Item(i);
        // For a flown array, index n − i is slot n − i + 1, which the mapping above sends back to
        // cell i.
        const Angle& aim = aims_[static_cast<std::size_t>(flown ? n - i : i - 1)];
        if (flown) {
            cell.SplayAngle().SetRadians(running.Radians() - aim.Radians());
            running.Subtract(cell.SplayAngle());
        } else {
            cell.SplayAngle().SetRadians(aim.Radians() - running.Radians());
            running.Add(cell.SplayAngle());
        }
    }
}

void AutoConfigure::Run(int limitMs, const bool& cancel, ProgressController& progress,
                        CaptionLabel& percentLabel, CaptionLabel& timeLabel,
                        CaptionLabel* combosLabel, AutoConfigureServices& services)
{
    tried_ = 0;
    accepted_.clear();
    // The initial design's prediction is handed on before any search, and is all there is when
    // refinement is off.
    services.ShareResults(DesignInitialSplays(services.EngineeringMode()));
    if (!services.RefinementEnabled() || venue_.LineArray().Cells().Count() == 0 ||
        venue_.SeatingAreas().Count() == 0)
        return;
    services.RefreshWindows();
    services.LetMessagesRun();

    Cells& cells = venue_.LineArray().Cells();
    const int n = cells.Count();

    const std::int64_t start = services.TickCount();
    const std::int64_t deadline = start + limitMs;
    std::int64_t nextProgress = start + kProgressIntervalMs;
    std::int64_t lastReading = start;

    // Entry 0 is unused: cells are indexed 1..n. choices holds each cell's count of allowed
    // splays.
    std::vector<int> choices(static_cast<std::size_t>(n + 1));
    std::vector<int> initial(choices.size()), best(choices.size());
    for (int i = 1; i <= n; ++i) {
        const Cell& cell = cells.Item(i);
        choices[static_cast<std::size_t>(i)] = static_cast<int>(cell.GetPossibleSplays().size());
        initial[static_cast<std::size_t>(i)] = cell.GetSplayIndex();
        best[static_cast<std::size_t>(i)] = initial[static_cast<std::size_t>(i)];
    }
    // The venue itself is not touched while the workers run: every sweep's candidates
    // start from the bumper angle this prediction leaves.
    float bestScore = venue_.GenerateCalculations(false).EvennessScore;
    CandidateWorkers workers(venue_, services.WorkerCount());

    const auto report = [&] {
        const std::int64_t now = services.TickCount();
        lastReading = now;
        // A limit of zero or less counts as complete: 100%.
        const double fraction = limitMs > 0 ? static_cast<double>(now - start) / limitMs : 1.0;
        progress.SetProgress(fraction);
        percentLabel.SetCaption(FormatPercent(fraction));
        timeLabel.SetCaption(FormatTimeRemaining(deadline - now));
        if (combosLabel != nullptr)
            combosLabel->SetCaption(FormatCount(tried_));
        services.LetMessagesRun();
        nextProgress += kProgressIntervalMs;
    };

    // After every combination taken back, and whenever a wait ends without one.
    const auto mustStop = [&] {
        lastReading = services.TickCount();
        // bound_ counts combinations tried, across all sweeps.
        return cancel || lastReading > deadline || tried_ >= bound_;
    };

    bool stopped = false;
    int k = 1;
    // Whether the sweep before had one member fewer and the same initial indices.
    bool afterSmallerSweep = false;
    // k is the sweep's subset size; the search ends once k passes n.
    while (!stopped && k <= n) {
        const float sweepStart = bestScore;
        // merged is advanced once per score taken back, so its Indices() always name the
        // combination that score belongs to.
        SweepCursor merged(k, choices, initial, afterSmallerSweep);
        if (merged.Valid()) {
            // The budget keeps the workers within what is left of bound_.
            workers.StartSweep(merged, bound_ - tried_, venue_.LineArray().Bumper().Angle());
            // Blocks are taken back in the sweep's order, each combination as if this
            // thread had tried it: ties keep the earlier one.
            while (!stopped && !workers.SweepDone()) {
                // Until the next block is done, but no longer than to the next progress report
                // or the deadline.
                const std::int64_t waitMs =
                    std::max<std::int64_t>(0, std::min(nextProgress, deadline) + 1 - lastReading);
                // The +1 in waitMs lets the wait end just past nextProgress or the deadline, which
                // the strict > tests need.
                workers.Wait(std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs));
                bool tookBack = false;
                while (!stopped) {
                    std::optional<CandidateWorkers::Block> block = workers.TakeNext();
                    if (!block)
                        break;
                    tookBack = true;
                    for (const float score : block->scores) {
                        ++tried_;
                        // Strict < keeps the earlier combination on a tie. Refused candidates
                        // score infinity and never beat a finite best.
                        if (score < bestScore) {
                            bestScore = score;
                            best = merged.Indices();
                            if (recordAccepted_)
                                accepted_.push_back({tried_, bestScore, best});
                        }
                        merged.Next();
                        // Checked per combination, so a stop can fall mid-block; the rest of that
                        // block goes uncounted.
                        if (mustStop()) {
                            stopped = true;
                            break;
                        }
                    }
                    // A worker's failure is rethrown only after the scores before it are counted.
                    // Leaving Run destroys the workers, which stops and joins their threads.
                    if (!stopped && block->failure)
                        std::rethrow_exception(block->failure);
                }
                if (!stopped && !tookBack)
                    stopped = mustStop();
                // The report shows everything taken back so far.
                if (!stopped && lastReading > nextProgress) {
                    report();
                    // cancel is checked again after the report has let messages run.
                    stopped = cancel;
                }
            }
        }
        if (stopped)
            break;
        // The next sweep starts from the best so far. After an improvement it repeats the same k;
        // without one it moves to k + 1.
        initial = best;
        afterSmallerSweep = bestScore == sweepStart;
        if (afterSmallerSweep)
            ++k;
    }

    bestScore_ = bestScore;
    // Indices below 1 are not applied, as in the workers' Evaluate: such a cell keeps its splay.
    for (int i = 1; i <= n; ++i)
        if (best[static_cast<std::size_t>(i)] >= 1)
            cells.Item(i).SetSplayIndex(best[static_cast<std::size_t>(i)]);
}

} // namespace polvane
