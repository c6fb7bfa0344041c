#include "engine/CandidateScreen.h"

#include "engine/Environment.h"
#include "engine/PredictionInputs.h"
#include "engine/PredictionMath.h"
#include "model/Bumper.h"
#include "model/Cells.h"
#include "model/Plane.h"
#include "model/Planes.h"

namespace polvane {

namespace {

// Point2D::OffsetFromAH with the angle's cosine and sine taken once for several offsets.
Point2D Offset(const Point2D& p, double cosine, double sine, float h)
{
    return {static_cast<float>(p.x + h * cosine), static_cast<float>(p.y + h * sine)};
}

} // namespace

CandidateScreen::CandidateScreen(const Environment& venue, float overthrow, float underthrow)
    : flown_(venue.LineArray().Configuration() == ConfigurationCode::Flown),
      overthrow_(overthrow), underthrow_(underthrow)
{
    // Only the splays change from candidate to candidate, and nothing here reads them.
    const Bumper& bumper = venue.LineArray().Bumper();
    usable_ = bumper.Rigging() != RiggingCode::SinglePoint &&
              venue.LineArray().Cells().Count() >= 1 && venue.SeatingAreas().Count() >= 1 &&
              PredictionInputs::WithinReach(venue);
}

bool CandidateScreen::Refuses(const Environment& venue) const
{
    if (!usable_)
        return false;
    try {
        return RefusesUnsafely(venue);
    } catch (...) {
        // The prediction meets the same failure and reports it in its own words.
        return false;
    }
}

bool CandidateScreen::RefusesUnsafely(const Environment& venue) const
{
    const Bumper& bumper = venue.LineArray().Bumper();
    const Cells& cells = venue.LineArray().Cells();
    const int cellCount = cells.Count();
    const int topCell = flown_ ? 1 : cellCount;
    const int bottomCell = flown_ ? cellCount : 1;

    // The cells as the geometry places them: the running angle and the front corners,
    // the face, the source and the weight moments.
    Angle running = bumper.Angle();
    float weight = bumper.Weight();
    const Point2D bumperCog = bumper.CenterOfGravity();
    float sx = weight * bumperCog.x;
    float sy = weight * bumperCog.y;
    Point2D previous = bumper.FrontPin(); // the last cell's lower (flown) or upper front corner
    Point2D topCenter, bottomCenter;
    Angle topAim, bottomAim;
    for (int i = 1; i <= cellCount; ++i) {
        const Cell& cell = cells.Item(i);
        if (flown_)
            running.Subtract(cell.SplayAngle());
        else
            running.Add(cell.SplayAngle());
        const float frontHeight = cell.FrontHeight();
        const Angle along = flown_ ? running.RightAngleOf() : running.LeftAngleOf();
        const Point2D next = Offset(previous, along.Cosine(), along.Sine(), frontHeight);
        const Point2D face = flown_ ? previous.MidPointWith(next) : next.MidPointWith(previous);
        const Angle back = running.ReverseAngleOf();
        const double backCosine = back.Cosine();
        const double backSine = back.Sine();
        const Point2D source = Offset(face, backCosine, backSine, cell.SourceDepth());
        if (i == topCell || i == bottomCell) {
            const Point2D center = Offset(face, backCosine, backSine, cell.Width() / 2);
            if (i == topCell) {
                topCenter = center;
                topAim = running;
            }
            if (i == bottomCell) {
                bottomCenter = center;
                bottomAim = running;
            }
        }
        // The geometry reads the running angle in radians here, which wraps it in place.
        static_cast<void>(running.Radians());
        weight += cell.Weight();
        sx += cell.Weight() * source.x;
        sy += cell.Weight() * source.y;
        previous = next;
    }

    // The balance on the two hang points.
    const Point2D cog =
        weight != 0.0f ? Point2D(sx / weight, sy / weight) : bumper.CenterOfGravity();
    if (bumper.HoleCount() == 0)
        return true;
    const float radius = bumper.HoleRadius();
    const Point2D front = bumper.HoleLocation(bumper.FrontHangPoint()).OffsetFromXY(0, radius);
    const Point2D rear = bumper.HoleLocation(bumper.BackHangPoint()).OffsetFromXY(0, radius);
    if (front.x == rear.x)
        return true;
    Plane hangLine;
    hangLine.SetPoints(front, rear);
    Point2D hang(cog.x, 0);
    hang.y = hangLine.Slope() * hang.x + hangLine.YIntercept();
    if (!hangLine.IsWithinBounds(hang))
        return true;

    // The coverage angles and the aims of the top and bottom cells.
    const Planes& areas = venue.SeatingAreas();
    float upper = -360.0f;
    float lower = 360.0f;
    for (int j = 1; j <= areas.Count(); ++j) {
        for (const Point2D* p : {&areas.Item(j).FrontPoint(), &areas.Item(j).BackPoint()}) {
            upper = PredictionMath::MaxSingle(upper, PredictionMath::DirectionDegrees(topCenter, *p));
            lower =
                PredictionMath::MinSingle(lower, PredictionMath::DirectionDegrees(bottomCenter, *p));
        }
    }
    Angle upperAngle, lowerAngle;
    upperAngle.SetDegrees(upper);
    lowerAngle.SetDegrees(lower);
    // The prediction's own test, in single precision, with the venue's limits ...
    const float upperSingle = static_cast<float>(upperAngle.Degrees());
    const float lowerSingle = static_cast<float>(lowerAngle.Degrees());
    if (venue.AutoCalcOverthrow() + upperSingle < static_cast<float>(topAim.Degrees()) ||
        lowerSingle - venue.AutoCalcUnderthrow() > static_cast<float>(bottomAim.Degrees()))
        return true;
    // ... and the search's, in double precision.
    return !(topAim.Degrees() <= upperAngle.Degrees() + overthrow_ &&
             lowerAngle.Degrees() - underthrow_ <= bottomAim.Degrees());
}

} // namespace polvane
