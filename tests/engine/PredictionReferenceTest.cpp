// The prediction against the frozen reference copy of it: the shortcuts it takes (the
// running sums of earlier runs it starts from, the cosines and sines it takes once) must
// give the very same bits.
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/AutoConfigure.h"
#include "engine/CalculationResults.h"
#include "engine/Environment.h"
#include "support/SearchVenues.h"
#include "support/reference/Prediction.h"

namespace polvane {
namespace {

std::vector<std::uint32_t> Bits(const CalculationResults& r)
{
    std::vector<std::uint32_t> out;
    const auto add = [&out](float v) { out.push_back(std::bit_cast<std::uint32_t>(v)); };
    const auto addPoint = [&add](const Point2D& p) {
        add(p.x);
        add(p.y);
    };
    add(r.EvennessScore);
    add(r.MaxLevelDrop);
    add(r.FarFieldDistance);
    add(r.FrontLoad);
    add(r.BackLoad);
    add(r.FarThrow);
    add(r.NearThrow);
    add(static_cast<float>(r.UpperCoverageAngle.Radians()));
    add(static_cast<float>(r.LowerCoverageAngle.Radians()));
    addPoint(r.CenterOfGravity);
    for (const float v : r.PolarLevels)
        add(v);
    for (const CellResult& c : r.CellResults) {
        for (const Point2D* p :
             {&c.TopFront, &c.BottomFront, &c.TopBack, &c.BottomBack, &c.Center, &c.Source})
            addPoint(*p);
        if (c.HitPoint)
            addPoint(*c.HitPoint);
        out.push_back(static_cast<std::uint32_t>(c.HitAreaIndex));
        add(c.Throw);
        const auto aim = std::bit_cast<std::uint64_t>(c.Aim.Radians());
        out.push_back(static_cast<std::uint32_t>(aim));
        out.push_back(static_cast<std::uint32_t>(aim >> 32));
    }
    for (const AreaLevelResult& a : r.AreaLevels)
        for (const LevelSample& s : a.Samples)
            add(s.Level);
    for (const ListeningPointResult& p : r.PointLevels)
        for (const float v : p.Levels)
            add(v);
    return out;
}

std::unique_ptr<Environment> Stacked()
{
    auto venue = SearchVenues::Hall(16);
    venue->LineArray().SetConfiguration(ConfigurationCode::GroundStacked);
    venue->LineArray().Bumper().SetLocation(Point2D(0, 2));
    return venue;
}

std::unique_ptr<Environment> Aggregate()
{
    auto venue = SearchVenues::Hall(12);
    venue->SetFrequencyList({250, 500, 1000, 2000, 4000});
    venue->SetAggregateFrequencies(true);
    return venue;
}

std::unique_ptr<Environment> SinglePoint()
{
    auto venue = SearchVenues::SteepHall();
    Bumper& bumper = venue->LineArray().Bumper();
    bumper.SetRigging(RiggingCode::SinglePoint);
    bumper.SetFrontHangPoint((bumper.HoleCount() + 1) / 2);
    return venue;
}

// Runs like Auto-Configure's: one to three cells moved from a few designs taken in turn, so
// that runs share prefixes with the last run and with older ones.
TEST(PredictionReferenceTest, RunAfterRunGivesTheReferencesBits)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Environment>()> venue;
    };
    const Case cases[] = {
        {"24-cell hall", [] { return SearchVenues::Hall(24); }},
        {"steep 24-cell hall", [] { return SearchVenues::SteepHall(); }},
        {"stacked 16", Stacked},
        {"five frequencies", Aggregate},
        {"single point", SinglePoint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto venue = c.venue();
        AutoConfigure(*venue).DesignInitialSplays();
        Cells& cells = venue->LineArray().Cells();
        const int n = cells.Count();
        std::vector<std::vector<int>> designs(3);
        std::mt19937 random(44);
        for (auto& design : designs)
            for (int i = 1; i <= n; ++i) {
                const int choices = static_cast<int>(cells.Item(i).GetPossibleSplays().size());
                design.push_back(std::uniform_int_distribution<int>(1, choices)(random));
            }
        const Angle level = venue->LineArray().Bumper().Angle();
        int differences = 0;
        for (int run = 0; run < 400; ++run) {
            const std::vector<int>& design = designs[static_cast<std::size_t>(run / 7 % 3)];
            for (int i = 1; i <= n; ++i)
                cells.Item(i).SetSplayIndex(design[static_cast<std::size_t>(i - 1)]);
            for (int m = 0; m < 1 + run % 3; ++m) {
                const int cell = std::uniform_int_distribution<int>(1, n)(random);
                const int choices = static_cast<int>(cells.Item(cell).GetPossibleSplays().size());
                cells.Item(cell).SetSplayIndex(std::uniform_int_distribution<int>(1, choices)(random));
            }
            venue->LineArray().Bumper().ForceAngle(level);
            const CalculationResults expected = reference::Prediction(*venue).Run(false);
            venue->LineArray().Bumper().ForceAngle(level);
            const CalculationResults found = venue->GenerateCalculations(false);
            if (Bits(found) != Bits(expected))
                ++differences;
        }
        EXPECT_EQ(differences, 0);
    }
}

} // namespace
} // namespace polvane
