#include "engine/CandidateScreen.h"

#include <functional>
#include <memory>
#include <random>

#include <gtest/gtest.h>

#include "engine/AutoConfigure.h"
#include "engine/CalculationResults.h"
#include "engine/Environment.h"
#include "support/SearchVenues.h"

namespace polvane {
namespace {

// Whether the search refuses the venue's current candidate, from its full quick prediction:
// unbalanced, aims past the limits (the prediction returns before the levels), or aims past
// the limits as the search reads them.
bool PredictionRefuses(Environment& venue)
{
    const CalculationResults r = venue.GenerateCalculations(true);
    if (!r.Balanced || r.AreaLevels.empty())
        return true;
    const bool flown = venue.LineArray().Configuration() == ConfigurationCode::Flown;
    const CellResult& top = flown ? r.CellResults.front() : r.CellResults.back();
    const CellResult& bottom = flown ? r.CellResults.back() : r.CellResults.front();
    return !(top.Aim.Degrees() <= r.UpperCoverageAngle.Degrees() + venue.AutoCalcOverthrow() &&
             r.LowerCoverageAngle.Degrees() - venue.AutoCalcUnderthrow() <= bottom.Aim.Degrees());
}

std::unique_ptr<Environment> Stacked()
{
    auto venue = SearchVenues::Hall(16);
    venue->LineArray().SetConfiguration(ConfigurationCode::GroundStacked);
    venue->LineArray().Bumper().SetLocation(Point2D(0, 2));
    venue->SetAutoCalcBaselines(15, 15);
    return venue;
}

struct Tally {
    int refused = 0;
    int passed = 0;
    int disagreements = 0;
};

// Candidates around the initial design (one to three cells moved, as the search tries
// them) and anywhere at all.
Tally Compare(Environment& venue, int candidates)
{
    AutoConfigure(venue).DesignInitialSplays();
    Cells& cells = venue.LineArray().Cells();
    const int n = cells.Count();
    std::vector<int> design;
    for (int i = 1; i <= n; ++i)
        design.push_back(cells.Item(i).GetSplayIndex());
    const Angle level = venue.LineArray().Bumper().Angle();
    CandidateScreen screen(venue, venue.AutoCalcOverthrow(), venue.AutoCalcUnderthrow());
    std::mt19937 random(44);
    Tally t;
    for (int c = 0; c < candidates; ++c) {
        for (int i = 1; i <= n; ++i)
            cells.Item(i).SetSplayIndex(design[static_cast<std::size_t>(i - 1)]);
        const int moved = c % 4 == 3 ? n : 1 + c % 3;
        for (int m = 0; m < moved; ++m) {
            const int cell = std::uniform_int_distribution<int>(1, n)(random);
            const int choices = static_cast<int>(cells.Item(cell).GetPossibleSplays().size());
            cells.Item(cell).SetSplayIndex(std::uniform_int_distribution<int>(1, choices)(random));
        }
        venue.LineArray().Bumper().ForceAngle(level);
        const bool screened = screen.Refuses(venue);
        const bool refused = PredictionRefuses(venue);
        (refused ? t.refused : t.passed) += 1;
        if (screened != refused)
            ++t.disagreements;
    }
    return t;
}

TEST(CandidateScreenTest, RefusesWhatThePredictionRefuses)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Environment>()> venue;
    };
    const Case cases[] = {
        {"24-cell hall", [] { return SearchVenues::Hall(24); }},
        {"steep 24-cell hall", [] { return SearchVenues::SteepHall(); }},
        {"stacked 16", Stacked},
        {"wide limits", [] {
             auto venue = SearchVenues::Hall(12);
             venue->SetAutoCalcBaselines(40, 40);
             return venue;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto venue = c.venue();
        const Tally t = Compare(*venue, 1500);
        EXPECT_EQ(t.disagreements, 0);
        // Both ways occur, or the comparison shows nothing.
        EXPECT_GT(t.refused, 20);
        EXPECT_GT(t.passed, 20);
    }
}

TEST(CandidateScreenTest, SinglePointRiggingIsLeftToThePrediction)
{
    auto venue = SearchVenues::Hall(16);
    venue->LineArray().Bumper().SetRigging(RiggingCode::SinglePoint);
    venue->LineArray().Bumper().SetFrontHangPoint((venue->LineArray().Bumper().HoleCount() + 1) / 2);
    venue->SetAutoCalcBaselines(-500, -500); // the prediction refuses every candidate
    CandidateScreen screen(*venue, -500, -500);
    Cells& cells = venue->LineArray().Cells();
    for (int index = 1; index <= static_cast<int>(cells.Item(1).GetPossibleSplays().size()); ++index) {
        cells.Item(1).SetSplayIndex(index);
        EXPECT_TRUE(PredictionRefuses(*venue));
        EXPECT_FALSE(screen.Refuses(*venue));
    }
}

} // namespace
} // namespace polvane
