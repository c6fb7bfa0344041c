/*
 * Computes the line array's geometry for one prediction. It places and aims each cell hanging
 * below a flown bumper or stacked on a ground-stacked one, finds where each cell's aim ray meets
 * the nearest seating area, and works out the rigging, array and venue boxes, the centre of
 * gravity, hang point and loads, and the throws and coverage angles. Run calls RunCells to place
 * the cells and sum the weight moments, and may turn a single-point flown bumper and place the
 * cells once more. Results go into r_, while itemCounter_ and areaCounter_ hold the index
 * currently being processed.
 */
#include "engine/ArrayGeometry.h"

#include <cmath>

#include "engine/Environment.h"
#include "engine/PredictionMath.h"
#include "model/Angle.h"
#include "model/Bumper.h"
#include "model/Cells.h"
#include "model/Plane.h"
#include "model/Planes.h"

namespace polvane {

namespace {

// Starting value for the nearest throw, larger than any real distance, so the first seat point
// replaces it.
constexpr float kNoNearThrow = 1e38f;


// Field order is minX, maxY, maxX, minY; the brace initialisers in Run rely on this order.
struct Box {
    float minX = 0.0f;
    float maxY = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;

    // A zero-size box at one point. Growing a default box instead would always include the origin.
    static Box At(const Point2D& p) { return {p.x, p.y, p.x, p.y}; }
    void Grow(const Point2D& p)
    {
        minX = PredictionMath::MinSingle(minX, p.x);
        maxY = PredictionMath::MaxSingle(maxY, p.y);
        maxX = PredictionMath::MaxSingle(maxX, p.x);
        minY = PredictionMath::MinSingle(minY, p.y);
    }
    void Grow(const Box& b)
    {
        minX = PredictionMath::MinSingle(minX, b.minX);
        maxY = PredictionMath::MaxSingle(maxY, b.maxY);
        maxX = PredictionMath::MaxSingle(maxX, b.maxX);
        minY = PredictionMath::MinSingle(minY, b.minY);
    }
};

} // namespace

// Returns false only in quick mode, when a two-point hang is unbalanced or the coverage is outside
// the overthrow and underthrow allowances; otherwise it fills r_ and returns true.
bool ArrayGeometry::Run(bool quick)
{
    Environment& env = venue_;
    const Planes& areas = env.SeatingAreas();
    const int areaCount = areas.Count();

    Box areaBox;
    // Seating areas are numbered from 1. With none, areaBox stays the default box at the origin.
    if (areaCount >= 1) {
        areaBox = Box::At(areas.Item(1).FrontPoint());
        for (int j = 1; j <= areaCount; ++j) {
            areaBox.Grow(areas.Item(j).FrontPoint());
            areaBox.Grow(areas.Item(j).BackPoint());
        }
    }

    Bumper& bumper = env.LineArray().Bumper();
    float weight = 0.0f;
    float sx = 0.0f;
    float sy = 0.0f;
    bool levelled = false;
    // At most two passes; the second comes only after a flown single-point bumper has been turned
    // to hang level.
    for (;;) {
        // Resets weight and the moments sx, sy to the bumper's own values before adding each cell,
        // so a second pass starts afresh.
        RunCells(bumper, weight, sx, sy);

        // A bumper of no known type weighs nothing; with no cell weight either, the
        // centre of gravity is the bumper's own.
        r_.CenterOfGravity = weight != 0.0f ? Point2D(sx / weight, sy / weight)
                                            : bumper.CenterOfGravity();
        r_.HangLinePoint = Point2D(0, 0);

        // A bumper without holes (no known type) cannot be hung: no hang line, no loads.
        const int holes = bumper.HoleCount();
        // With one hang point, the hole is the hang point and the array counts as balanced.
        if (bumper.Rigging() == RiggingCode::SinglePoint) {
            if (holes == 0) {
                r_.HangLinePoint = r_.CenterOfGravity;
                r_.Balanced = false;
                break;
            }
            r_.HangLinePoint = bumper.HoleLocation(bumper.FrontHangPoint());
            r_.Balanced = true;
            // Only a hung array swings until its centre of gravity is below the hole. A
            // stacked one stands on its bumper, centre of gravity above: levelling it would
            // turn it further at every prediction, so it keeps the angle it has.
            if (levelled || !flown_)
                break;
            levelled = true;
            const float d = PredictionMath::DirectionDegrees(r_.HangLinePoint, r_.CenterOfGravity);
            // Turns the bumper by the angle between the hole-to-gravity direction and ninety
            // degrees. For example, a direction of -80° with the bumper at 0° forces -10°, while a
            // direction of ±90° leaves the angle unchanged.
            bumper.ForceAngle(
                Angle::FromDegrees(std::fabs(d) + bumper.Angle().Degrees() - 90.0));
            // Places the cells again at the new angle; levelled prevents a third pass.
            continue;
        }

        // Two-point hang: the hang point lies on the line through both holes, at the centre of
        // gravity's x.
        r_.HangLinePoint.x = r_.CenterOfGravity.x;
        if (holes == 0)
            break;
        const float radius = bumper.HoleRadius();
        // Each hole is offset in y by the hole radius before the line is drawn through them.
        const Point2D front = bumper.HoleLocation(bumper.FrontHangPoint()).OffsetFromXY(0, radius);
        const Point2D back = bumper.HoleLocation(bumper.BackHangPoint()).OffsetFromXY(0, radius);
        // Equal x gives a vertical line with no slope; the hang point keeps only its x, and no
        // balance or loads are computed.
        if (front.x == back.x)
            break;
        Plane hangLine;
        hangLine.SetPoints(front, back);
        r_.HangLinePoint.y = hangLine.Slope() * r_.HangLinePoint.x + hangLine.YIntercept();
        r_.Balanced = hangLine.IsWithinBounds(r_.HangLinePoint);
        if (quick && !r_.Balanced)
            return false;
        const float dF = PredictionMath::Distance(r_.HangLinePoint, front);
        const float dB = PredictionMath::Distance(r_.HangLinePoint, back);
        // Lever rule: each hole carries the weight in proportion to the distance to the other
        // hole. Weight 100 with dF 1 and dB 3 gives a front load of 75 and a back load of 25.
        r_.FrontLoad = weight * dB / (dF + dB);
        r_.BackLoad = dF * weight / (dF + dB);
        break;
    }

    Box venueBox = areaBox;
    // The venue box covers the seating areas and the whole array, including the bumper corners.
    venueBox.Grow(Box{r_.ArrayMinX, r_.ArrayMaxY, r_.ArrayMaxX, r_.ArrayMinY});
    r_.VenueMinX = venueBox.minX;
    r_.VenueMaxY = venueBox.maxY;
    r_.VenueMaxX = venueBox.maxX;
    r_.VenueMinY = venueBox.minY;

    // Throws and coverage need a cell to measure from and an area to measure to; without
    // either they stay 0.
    const int cellCount = static_cast<int>(r_.CellResults.size());
    if (cellCount == 0)
        return true;
    // For a flown array the top cell is the first one placed; for a stacked array it is the last.
    // Bottom is the opposite end.
    const CellResult& top = r_.CellResults[flown_ ? 0 : static_cast<std::size_t>(cellCount - 1)];
    const CellResult& bottom =
        r_.CellResults[flown_ ? static_cast<std::size_t>(cellCount - 1) : 0];
    if (areaCount >= 1) {
        // The throws and angles start beyond any value they can take, so the first seat point sets
        // them. Far throw and upper angle are measured from the top cell, near throw and lower
        // angle from the bottom cell.
        float farThrow = 0.0f;
        float nearThrow = kNoNearThrow;
        float upper = -360.0f;
        float lower = 360.0f;
        for (int j = 1; j <= areaCount; ++j) {
            itemCounter_ = j;
            for (const Point2D* p : {&areas.Item(j).FrontPoint(), &areas.Item(j).BackPoint()}) {
                farThrow =
                    PredictionMath::MaxSingle(farThrow, PredictionMath::Distance(top.Center, *p));
                nearThrow = PredictionMath::MinSingle(
                    nearThrow, PredictionMath::Distance(bottom.Center, *p));
                upper = PredictionMath::MaxSingle(
                    upper, PredictionMath::DirectionDegrees(top.Center, *p));
                lower = PredictionMath::MinSingle(
                    lower, PredictionMath::DirectionDegrees(bottom.Center, *p));
            }
        }
        r_.FarThrow = farThrow;
        r_.NearThrow = nearThrow;
        r_.UpperCoverageAngle.SetDegrees(upper);
        r_.LowerCoverageAngle.SetDegrees(lower);
    }

    if (quick) {
        const float upper = static_cast<float>(r_.UpperCoverageAngle.Degrees());
        const float lower = static_cast<float>(r_.LowerCoverageAngle.Degrees());
        const float topAim = static_cast<float>(top.Aim.Degrees());
        const float bottomAim = static_cast<float>(bottom.Aim.Degrees());
        // The top cell may aim above the highest seat direction by at most the overthrow
        // allowance, and the bottom cell below the lowest by at most the underthrow allowance.
        // With upper at 20° and an overthrow of 5, a top aim of 26° is rejected.
        if (env.AutoCalcOverthrow() + upper < topAim ||
            lower - env.AutoCalcUnderthrow() > bottomAim)
            return false;
    }
    return true;
}

// Places every cell from the bumper down (flown) or up (stacked), each cell starting at the
// previous cell's edge. It fills the rigging and array boxes and returns the total weight and its
// x and y moments through the reference arguments.
void ArrayGeometry::RunCells(const Bumper& bumper, float& weight, float& sx, float& sy)
{
    const Planes& areas = venue_.SeatingAreas();
    const int areaCount = areas.Count();
    const Cells& cells = venue_.LineArray().Cells();
    const int cellCount = cells.Count();

    // Splay angles accumulate: a flown array subtracts each cell's splay and a stacked one adds
    // it, so each cell's aim is the bumper angle plus or minus the splays so far.
    Angle running = bumper.Angle();
    weight = bumper.Weight();
    Box rigging = Box::At(bumper.TopBack());
    rigging.Grow(bumper.TopFront());
    rigging.Grow(bumper.BottomBack());
    rigging.Grow(bumper.BottomFront());
    r_.RiggingMinX = rigging.minX;
    r_.RiggingMaxY = rigging.maxY;
    r_.RiggingMaxX = rigging.maxX;
    r_.RiggingMinY = rigging.minY;
    Box arrayBox = rigging;
    const Point2D bumperCog = bumper.CenterOfGravity();
    sx = weight * bumperCog.x;
    sy = weight * bumperCog.y;

    // One fresh result per cell, so hits and throws from an earlier pass do not carry over.
    r_.CellResults.assign(static_cast<std::size_t>(cellCount), CellResult{});
    for (int i = 1; i <= cellCount; ++i) {
        itemCounter_ = i;
        const Cell& cell = cells.Item(i);
        CellResult& cr = r_.CellResults[static_cast<std::size_t>(i - 1)];
        if (flown_)
            running.Subtract(cell.SplayAngle());
        else
            running.Add(cell.SplayAngle());

        // The three directions a cell's corners and points lie along from each other, each
        // cosine and sine taken once.
        const Angle up = running.LeftAngleOf();
        const double upCosine = up.Cosine();
        const double upSine = up.Sine();
        const Angle back = running.ReverseAngleOf();
        const double backCosine = back.Cosine();
        const double backSine = back.Sine();
        const float frontHeight = cell.FrontHeight();
        if (flown_) {
            // The first flown cell hangs from the bumper's front pin and each later one from the
            // bottom front of the cell above. Stacked cells build upward from the same pin in the
            // same way.
            cr.TopFront = i == 1 ? bumper.FrontPin()
                                 : r_.CellResults[static_cast<std::size_t>(i - 2)].BottomFront;
            const Angle down = running.RightAngleOf();
            cr.BottomFront =
                PredictionMath::Offset(cr.TopFront, down.Cosine(), down.Sine(), frontHeight);
        } else {
            cr.BottomFront = i == 1 ? bumper.FrontPin()
                                    : r_.CellResults[static_cast<std::size_t>(i - 2)].TopFront;
            cr.TopFront = PredictionMath::Offset(cr.BottomFront, upCosine, upSine, frontHeight);
        }
        const Point2D face = cr.TopFront.MidPointWith(cr.BottomFront);
        cr.Aim = running;

        // The back corners are one cell width behind the bottom front and centred on the front
        // face. A front height of 0.4 and a back height of 0.2 put the bottom back 0.1 up and the
        // top back 0.3 up.
        const Point2D behind =
            PredictionMath::Offset(cr.BottomFront, backCosine, backSine, cell.Width());
        cr.BottomBack = PredictionMath::Offset(behind, upCosine, upSine,
                                               (frontHeight - cell.BackHeight()) / 2);
        cr.TopBack = PredictionMath::Offset(cr.BottomBack, upCosine, upSine, cell.BackHeight());
        cr.Center = PredictionMath::Offset(face, backCosine, backSine, cell.Width() / 2);
        // The weight moments use Source, set at the source depth behind the face; Center is used
        // for throws and the aim ray.
        cr.Source = PredictionMath::Offset(face, backCosine, backSine, cell.SourceDepth());

        // Aim ray: the nearest seating area ahead of the cell.
        const double t = running.Tangent();
        const double aim = running.Radians();
        // A crossing counts as ahead only within kAimOffset either side of the aim; both bounds
        // are passed through Angle, as the crossing's direction is.
        const double aheadLo = Angle::FromRadians(aim - PredictionMath::kAimOffset).Radians();
        const double aheadHi = Angle::FromRadians(aim + PredictionMath::kAimOffset).Radians();
        const float cx = cr.Center.x;
        const float cy = cr.Center.y;
        for (int j = 1; j <= areaCount; ++j) {
            areaCounter_ = j;
            const Plane& area = areas.Item(j);
            const float m = area.Slope();
            const float b = area.YIntercept();
            const double denom = t - m;
            // Parallel aim and area lines never meet.
            if (denom == 0.0)
                continue;
            // Where the aim line y = cy + t(x − cx) crosses the area line y = m·x + b.
            const float x = static_cast<float>(cx + (m * cx + b - cy) / denom);
            const float y = m * x + b;
            // A vertical or pointlike area gives no usable crossing.
            if (!std::isfinite(x) || !std::isfinite(y) || x == cx)
                continue;
            const Point2D hit(x, y);
            Angle direction;
            direction.ConstructFromPoints(cr.Center, hit);
            const double dir = direction.Radians();
            if (!(aheadLo < dir && dir < aheadHi))
                continue;
            const float d = PredictionMath::Distance(cr.Center, hit);
            if (!area.IsWithinBounds(hit))
                continue;
            // A later area replaces the hit only when it is strictly nearer, so on a tie the
            // lower-numbered area stays.
            if (cr.Hit && !(d < cr.Throw))
                continue;
            cr.Hit = true;
            cr.HitAreaIndex = j;
            cr.Throw = d;
            cr.HitPoint = hit;
        }

        arrayBox.Grow(cr.TopFront);
        arrayBox.Grow(cr.BottomFront);
        arrayBox.Grow(cr.TopBack);
        arrayBox.Grow(cr.BottomBack);

        // Cell weights add onto the bumper's weight, and the moments use each cell's source point.
        weight += cell.Weight();
        sx += cell.Weight() * cr.Source.x;
        sy += cell.Weight() * cr.Source.y;
    }

    r_.ArrayMinX = arrayBox.minX;
    r_.ArrayMaxY = arrayBox.maxY;
    r_.ArrayMaxX = arrayBox.maxX;
    r_.ArrayMinY = arrayBox.minY;
    r_.TotalWeight = weight;
}

// ---- Polar response and levels ------------------------------------------------------

} // namespace polvane
