#include "engine/PolarColumns.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/PolarSum.h"
#include "engine/PredictionMath.h"
#include "engine/PredictionWorkspace.h"
#include "model/Angle.h"
#include "model/Cells.h"
#include "model/ProductTables.h"

namespace polvane {

namespace {

constexpr double kTwoPi = 2.0 * Angle::kPi;
// Running sums of every cell are kept up to this many floats (64 MB); a larger sweep or
// frequency list sums without them.
constexpr std::size_t kMaxKeptSums = std::size_t{16} << 20;
// How many runs are kept, and in how many floats at most (16 MB) beyond the first.
// Auto-Configure varies its lowest cell fastest: a run with that cell as in a run of its last
// round, and a higher cell changed, shares that run's longer prefix.
constexpr std::size_t kKeptRuns = 64;
constexpr std::size_t kMaxKeptRunsSums = std::size_t{4} << 20;

} // namespace

void PolarColumns::Sum(const Prediction::Sweep& sweep, float speedOfSound, const Cells& cells,
                       const std::vector<CellResult>& cellResults, int& itemCounter,
                       PredictionWorkspace& ws)
{
    const int n = static_cast<int>(cellResults.size());
    const int count = sweep.maxIndex + 1;
    const int padded = (count + PolarSum::kAngleBlock - 1) / PolarSum::kAngleBlock *
                       PolarSum::kAngleBlock;
    const auto un = static_cast<std::size_t>(n);
    const auto upadded = static_cast<std::size_t>(padded);
    const auto ucount = static_cast<std::size_t>(count);
    const std::size_t columnSums = un * PolarSum::kSums * upadded;
    const bool keepSums =
        ws.columns > 0 && columnSums <= kMaxKeptSums / static_cast<std::size_t>(ws.columns);

    PredictionWorkspace::SweepKey sweepKey;
    sweepKey.lo = std::bit_cast<std::uint32_t>(sweep.lo);
    sweepKey.step = std::bit_cast<std::uint32_t>(sweep.step);
    sweepKey.speed = std::bit_cast<std::uint32_t>(speedOfSound);
    sweepKey.count = count;
    sweepKey.cells = n;
    sweepKey.lanes = PolarSum::Lanes();
    for (const float f : ws.frequencies)
        sweepKey.frequencies.push_back(std::bit_cast<std::uint32_t>(f));

    // The cells' own terms; the first one that differs from a kept run's is where the sums
    // start again.
    ws.gain.resize(un);
    ws.apertureHeight.resize(un);
    std::vector<PredictionWorkspace::CellKey> keys(un);
    for (int c = 0; c < n; ++c) {
        itemCounter = c + 1;
        const Cell& cell = cells.Item(c + 1);
        const auto uc = static_cast<std::size_t>(c);
        // The attenuation is a level: its pressure gain is 10^(dB / 20).
        ws.gain[uc] =
            static_cast<float>(std::pow(10.0, static_cast<double>(cell.Attenuation()) / 20.0));
        // A cell without a line-source aperture radiates the same in every direction: an
        // aperture factor of 0 gives A = g.
        const float aperture = cell.ApertureHeight();
        ws.apertureHeight[uc] = aperture == ProductTables::kNoAperture ? 0.0f : aperture;
        const CellResult& cr = cellResults[uc];
        keys[uc] = {std::bit_cast<std::uint32_t>(cr.Source.x),
                    std::bit_cast<std::uint32_t>(cr.Source.y),
                    std::bit_cast<std::uint32_t>(ws.gain[uc]),
                    std::bit_cast<std::uint32_t>(ws.apertureHeight[uc]),
                    std::bit_cast<std::uint64_t>(cr.Aim.Radians())};
    }
    const bool sameSweep = ws.sweepKey == sweepKey && ws.padded == padded;
    const std::size_t runSums = columnSums * static_cast<std::size_t>(std::max(ws.columns, 1));
    const std::size_t slotCount =
        keepSums ? std::clamp<std::size_t>(kMaxKeptRunsSums / runSums, 1, kKeptRuns) : 0;
    if (!sameSweep || ws.slots.size() != slotCount) {
        ws.slots.assign(slotCount, {});
        ws.runs = 0;
    }
    // The kept run sharing the longest prefix with this one (the latest of equals), and the
    // oldest run, which this one replaces.
    int first = 0;
    std::size_t from = 0;
    std::size_t into = 0;
    for (std::size_t slot = 0; slot < ws.slots.size(); ++slot) {
        const PredictionWorkspace::Slot& kept = ws.slots[slot];
        if (kept.used < ws.slots[into].used)
            into = slot;
        if (kept.cellKeys.size() != un)
            continue;
        int same = 0;
        while (same < n && keys[static_cast<std::size_t>(same)] ==
                               kept.cellKeys[static_cast<std::size_t>(same)])
            ++same;
        // Its sums before ownFrom are not its own to start from.
        if (same > 0 && same - 1 < kept.ownFrom)
            continue;
        if (same > first || (same == first && same > 0 && kept.used > ws.slots[from].used)) {
            first = same;
            from = slot;
        }
    }
    // A run like a kept one takes that one's sums as they are.
    if (first == n && n > 0)
        into = from;
    const std::size_t ringSums = PolarSum::kSums * upadded;
    if (keepSums) {
        ws.sums.resize(slotCount * runSums);
        // The sums after the cell before the first changed one start the new run.
        PredictionWorkspace::Slot& target = ws.slots[into];
        if (first > 0 && from != into) {
            for (int col = 0; col < ws.columns; ++col) {
                const std::size_t row = static_cast<std::size_t>(col) * columnSums +
                                        static_cast<std::size_t>(first - 1) * ringSums;
                std::copy_n(ws.sums.begin() + static_cast<std::ptrdiff_t>(from * runSums + row),
                            ringSums,
                            ws.sums.begin() + static_cast<std::ptrdiff_t>(into * runSums + row));
            }
            target.ownFrom = first - 1;
        } else if (from != into || first == 0) {
            target.ownFrom = 0;
        }
        // Until the new rows and sums are all written, nothing of the old ones may be trusted.
        target.cellKeys.clear();
    } else {
        ws.sums.resize(2 * ringSums);
    }
    ws.sweepKey = {};

    if (!sameSweep) {
        ws.padded = padded;
        ws.theta.assign(upadded, 0.0f);
        ws.cosTheta.assign(upadded, 0.0f);
        ws.sinTheta.assign(upadded, 0.0f);
        for (int j = 0; j < count; ++j) {
            const auto theta = static_cast<float>(
                (static_cast<double>(sweep.step) * j + sweep.lo) /
                PredictionMath::kDegreesPerRadian);
            ws.theta[static_cast<std::size_t>(j)] = theta;
            ws.cosTheta[static_cast<std::size_t>(j)] =
                static_cast<float>(std::cos(static_cast<double>(theta)));
            ws.sinTheta[static_cast<std::size_t>(j)] =
                static_cast<float>(std::sin(static_cast<double>(theta)));
        }
    }

    // Terms that do not depend on the frequency, per cell and sweep angle; the angles
    // past the sweep only fill the last vector block.
    ws.aimSine.resize(un * upadded);
    ws.pathBase.resize(un * upadded);
    const Point2D ref = cellResults.front().Source;
    const float* theta = ws.theta.data();
    const float* cosTheta = ws.cosTheta.data();
    const float* sinTheta = ws.sinTheta.data();
    for (int c = first; c < n; ++c) {
        itemCounter = c + 1;
        const CellResult& cr = cellResults[static_cast<std::size_t>(c)];
        const double aim = cr.Aim.Radians();
        const float dx = cr.Source.x - ref.x;
        const float dy = cr.Source.y - ref.y;
        float* aimSine = &ws.aimSine[static_cast<std::size_t>(c) * upadded];
        float* pathBase = &ws.pathBase[static_cast<std::size_t>(c) * upadded];
        // Plain element-wise arithmetic, which the compiler may take several angles at a
        // time: each lane rounds as the scalar operation does.
        for (int j = 0; j < count; ++j) {
            // The difference is taken in double, where the small offset survives.
            aimSine[j] = static_cast<float>(aim - static_cast<double>(theta[j]) +
                                            PredictionMath::kAimOffset);
            pathBase[j] = dx * cosTheta[j] + dy * sinTheta[j];
        }
        for (int j = count; j < padded; ++j) {
            aimSine[j] = 0.0f;
            pathBase[j] = 0.0f;
        }
        PolarSum::Sines(aimSine, padded);
    }

    // The cell sum, per frequency column: pressures with the phase of the path
    // differences at f and a sixth of an octave either side, added as powers.
    ws.terms.resize(un);
    ws.power.resize(static_cast<std::size_t>(ws.columns) * ucount);
    ws.maxima.assign(static_cast<std::size_t>(ws.columns), 0.0f);
    for (int col = 0; col < ws.columns; ++col) {
        const float f =
            PredictionMath::UsableFrequency(ws.frequencies[static_cast<std::size_t>(col)]);
        const auto k = static_cast<float>(kTwoPi * f / speedOfSound);
        for (int c = 0; c < n; ++c) {
            const auto uc = static_cast<std::size_t>(c);
            ws.terms[uc] = {&ws.aimSine[uc * upadded], &ws.pathBase[uc * upadded], ws.gain[uc],
                            static_cast<float>(Angle::kPi * f * ws.apertureHeight[uc] / speedOfSound)};
        }
        const float* last = nullptr;
        if (keepSums) {
            float* sums = &ws.sums[into * runSums + static_cast<std::size_t>(col) * columnSums];
            PolarSum::Add(ws.terms.data(), first, n, padded, k, sums);
            last = sums + (un - 1) * ringSums;
        } else {
            // Without room for every cell's sums, two rows: the sums so far and the next.
            float* ring = ws.sums.data();
            PolarSum::Add(ws.terms.data(), 0, 1, padded, k, ring);
            for (int c = 1; c < n; ++c) {
                PolarSum::Add(ws.terms.data() + c - 1, 1, 2, padded, k, ring);
                std::copy(ring + ringSums, ring + 2 * ringSums, ring);
            }
            last = ring;
        }
        float* power = &ws.power[static_cast<std::size_t>(col) * ucount];
        float maximum = 0.0f;
        for (int j = 0; j < count; ++j) {
            const auto at = [last, upadded, j](int sum) {
                return last[static_cast<std::size_t>(sum) * upadded + static_cast<std::size_t>(j)];
            };
            const float re1 = at(0), im1 = at(1), re2 = at(2), im2 = at(3), re3 = at(4),
                        im3 = at(5);
            float p = re1 * re1 + im1 * im1 + re2 * re2 + im2 * im2 + re3 * re3 + im3 * im3;
            // Frequencies or apertures beyond single precision give no usable sum.
            if (!std::isfinite(p))
                p = 0.0f;
            power[j] = p;
            maximum = PredictionMath::MaxSingle(maximum, p);
        }
        ws.maxima[static_cast<std::size_t>(col)] = maximum;
    }
    if (keepSums) {
        ws.slots[into].cellKeys = std::move(keys);
        ws.slots[into].used = ++ws.runs;
    }
    ws.sweepKey = std::move(sweepKey);
}

} // namespace polvane
