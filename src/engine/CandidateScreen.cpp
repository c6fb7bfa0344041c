/*
 * Decides before a full prediction whether a candidate's splays would leave the array unbalanced
 * on its two hang points, or aim its top or bottom cell past the limits. RefusesUnsafely walks the
 * cells down from the bumper, building up the running angle, the front corner and the weight
 * moments. It stores each cell's totals in after_, so the next call resumes from the first cell
 * whose splay bits changed. The coverage angles are cached too, keyed on the exact bits of the top
 * and bottom centres. Any exception drops both caches and leaves the decision to the prediction.
 */
#include "engine/CandidateScreen.h"

#include <bit>
#include <cstdint>

#include "engine/Environment.h"
#include "engine/PredictionInputs.h"
#include "engine/PredictionMath.h"
#include "model/Bumper.h"
#include "model/Cells.h"
#include "model/Plane.h"
#include "model/Planes.h"

namespace polvane {

namespace {

// Bit patterns rather than ==, so cached angles are reused only for identical coordinates: 0.0 and
// −0.0 count as different.
bool SameBits(const Point2D& a, const Point2D& b)
{
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y);
}

// The splay's exact bits, so any change at all, however small, reopens the walk from that cell.
std::uint64_t SplayBits(const Cell& cell)
{
    return std::bit_cast<std::uint64_t>(cell.SplayAngle().Radians());
}

} // namespace

CandidateScreen::CandidateScreen(const Environment& venue, float overthrow, float underthrow)
    : flown_(venue.LineArray().Configuration() == ConfigurationCode::Flown),
      overthrow_(overthrow), underthrow_(underthrow)
{
    // Only the splays change from candidate to candidate, and nothing here reads them.
    const Bumper& bumper = venue.LineArray().Bumper();
    // When not usable, Refuses returns false for every candidate.
    usable_ = bumper.Rigging() != RiggingCode::SinglePoint &&
              venue.LineArray().Cells().Count() >= 1 && venue.SeatingAreas().Count() >= 1 &&
              PredictionInputs::WithinReach(venue);
}

bool CandidateScreen::Refuses(const Environment& venue)
{
    if (!usable_)
        return false;
    try {
        return RefusesUnsafely(venue);
    } catch (...) {
        // The prediction meets the same failure and reports it in its own words.
        remembered_ = false;
        coverageRemembered_ = false;
        return false;
    }
}

bool CandidateScreen::RefusesUnsafely(const Environment& venue)
{
    const Bumper& bumper = venue.LineArray().Bumper();
    const Cells& cells = venue.LineArray().Cells();
    const int cellCount = cells.Count();
    const auto count = static_cast<std::size_t>(cellCount);

    // The cells as the geometry places them: the running angle and the front corners,
    // the face, the source and the weight moments. The cells above the first changed one
    // are as they were.
    std::size_t from = 0;
    // from counts the leading cells whose splay bits are unchanged. Their After entries stand, and
    // the walk resumes from after_[from − 1]: with ten cells and only cell 4 changed, from is 3
    // and cells 4 to 10 are walked again.
    if (remembered_ && after_.size() == count)
        while (from < count && SplayBits(cells.Item(static_cast<int>(from) + 1)) == after_[from].splay)
            ++from;
    // Left false until the walk completes, so a walk cut short by an exception is never resumed
    // from.
    remembered_ = false;
    after_.resize(count);
    Angle running;
    float weight = 0.0f;
    float sx = 0.0f;
    float sy = 0.0f;
    Point2D previous; // the last cell's lower (flown) or upper front corner
    if (from == 0) {
        running = bumper.Angle();
        weight = bumper.Weight();
        const Point2D bumperCog = bumper.CenterOfGravity();
        sx = weight * bumperCog.x;
        sy = weight * bumperCog.y;
        previous = bumper.FrontPin();
    } else {
        const After& kept = after_[from - 1];
        running = kept.running;
        weight = kept.weight;
        sx = kept.sx;
        sy = kept.sy;
        previous = kept.previous;
    }
    for (int i = static_cast<int>(from) + 1; i <= cellCount; ++i) {
        const Cell& cell = cells.Item(i);
        After& after = after_[static_cast<std::size_t>(i - 1)];
        after.splay = SplayBits(cell);
        if (flown_)
            running.Subtract(cell.SplayAngle());
        else
            running.Add(cell.SplayAngle());
        const float frontHeight = cell.FrontHeight();
        // The direction down the cell's front: right of the running angle when flown, left when
        // stacked.
        const Angle along = flown_ ? running.RightAngleOf() : running.LeftAngleOf();
        const Point2D next =
            PredictionMath::Offset(previous, along.Cosine(), along.Sine(), frontHeight);
        const Point2D face = flown_ ? previous.MidPointWith(next) : next.MidPointWith(previous);
        const Angle back = running.ReverseAngleOf();
        const double backCosine = back.Cosine();
        const double backSine = back.Sine();
        // The source lies SourceDepth behind the face's midpoint, along the reversed aim.
        const Point2D source =
            PredictionMath::Offset(face, backCosine, backSine, cell.SourceDepth());
        // Only the end cells' centres and aims are kept. When the walk resumes past cell 1,
        // firstCenter_ and firstAim_ from the previous call still hold.
        if (i == 1 || i == cellCount) {
            const Point2D center =
                PredictionMath::Offset(face, backCosine, backSine, cell.Width() / 2);
            if (i == 1) {
                firstCenter_ = center;
                firstAim_ = running;
            }
            if (i == cellCount) {
                lastCenter_ = center;
                lastAim_ = running;
            }
        }
        // The geometry reads the running angle in radians here, which wraps it in place.
        static_cast<void>(running.Radians());
        // The weight moments of the sources, together with the bumper's, give the centre of
        // gravity.
        weight += cell.Weight();
        sx += cell.Weight() * source.x;
        sy += cell.Weight() * source.y;
        previous = next;
        after.running = running;
        after.previous = previous;
        after.weight = weight;
        after.sx = sx;
        after.sy = sy;
    }
    remembered_ = true;
    const Point2D& topCenter = flown_ ? firstCenter_ : lastCenter_;
    const Point2D& bottomCenter = flown_ ? lastCenter_ : firstCenter_;
    const Angle& topAim = flown_ ? firstAim_ : lastAim_;
    const Angle& bottomAim = flown_ ? lastAim_ : firstAim_;

    // The balance on the two hang points.
    const Point2D cog =
        weight != 0.0f ? Point2D(sx / weight, sy / weight) : bumper.CenterOfGravity();
    if (bumper.HoleCount() == 0)
        return true;
    const float radius = bumper.HoleRadius();
    const Point2D front = bumper.HoleLocation(bumper.FrontHangPoint()).OffsetFromXY(0, radius);
    const Point2D rear = bumper.HoleLocation(bumper.BackHangPoint()).OffsetFromXY(0, radius);
    // A bumper with no holes, or hang points at the same x, is refused outright.
    if (front.x == rear.x)
        return true;
    Plane hangLine;
    hangLine.SetPoints(front, rear);
    // Where the vertical through the centre of gravity meets the line through the two hang points.
    // Outside that segment the array does not balance.
    Point2D hang(cog.x, 0);
    hang.y = hangLine.Slope() * hang.x + hangLine.YIntercept();
    if (!hangLine.IsWithinBounds(hang))
        return true;

    // The coverage angles and the aims of the top and bottom cells.
    const Planes& areas = venue.SeatingAreas();
    // The upper coverage angle is the largest direction from the top centre to any area's front or
    // back point, starting from −360. It is recomputed only when the top centre has moved.
    if (!coverageRemembered_ || !SameBits(upperFrom_, topCenter)) {
        float upper = -360.0f;
        for (int j = 1; j <= areas.Count(); ++j)
            for (const Point2D* p : {&areas.Item(j).FrontPoint(), &areas.Item(j).BackPoint()})
                upper = PredictionMath::MaxSingle(upper,
                                                  PredictionMath::DirectionDegrees(topCenter, *p));
        upper_ = upper;
        upperFrom_ = topCenter;
    }
    // Likewise for the lower angle: the smallest direction from the bottom centre, starting from
    // 360.
    if (!coverageRemembered_ || !SameBits(lowerFrom_, bottomCenter)) {
        float lower = 360.0f;
        for (int j = 1; j <= areas.Count(); ++j)
            for (const Point2D* p : {&areas.Item(j).FrontPoint(), &areas.Item(j).BackPoint()})
                lower = PredictionMath::MinSingle(lower,
                                                  PredictionMath::DirectionDegrees(bottomCenter, *p));
        lower_ = lower;
        lowerFrom_ = bottomCenter;
    }
    coverageRemembered_ = true;
    const float upper = upper_;
    const float lower = lower_;
    Angle upperAngle, lowerAngle;
    // Passed through Angle, so both tests compare the angles in its degrees.
    upperAngle.SetDegrees(upper);
    lowerAngle.SetDegrees(lower);
    // The prediction's own test, in single precision, with the venue's limits ...
    const float upperSingle = static_cast<float>(upperAngle.Degrees());
    const float lowerSingle = static_cast<float>(lowerAngle.Degrees());
    // Refused when the top aim passes the upper angle plus overthrow, or the bottom aim falls
    // below the lower angle minus underthrow.
    if (venue.AutoCalcOverthrow() + upperSingle < static_cast<float>(topAim.Degrees()) ||
        lowerSingle - venue.AutoCalcUnderthrow() > static_cast<float>(bottomAim.Degrees()))
        return true;
    // ... and the search's, in double precision.
    return !(topAim.Degrees() <= upperAngle.Degrees() + overthrow_ &&
             lowerAngle.Degrees() - underthrow_ <= bottomAim.Degrees());
}

} // namespace polvane
