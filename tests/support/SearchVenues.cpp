/*
 * Builds the two venues the search is measured on. One is assembled through the model's own
 * setters; the other is written as venue-file text and loaded, so it also passes through the file
 * reader.
 */
#include "support/SearchVenues.h"

#include <string>

#include "engine/Environment.h"
#include "files/VenueFile.h"

namespace polvane {

std::unique_ptr<Environment> SearchVenues::Hall(int cells)
{
    auto venue = std::make_unique<Environment>();
    venue->Clear();
    LineArray& array = venue->LineArray();
    array.SetConfiguration(ConfigurationCode::Flown);
    array.SetPinStyle(PinStyleCode::Fixed);
    for (int i = 0; i < cells; ++i)
        array.Cells().Add();
    array.Bumper().SetLocation(Point2D(0, 45));
    // Front and back points of the three seating areas, in the order floor, balcony, rear riser,
    // each added with the same -1 first argument.
    const Point2D f1(15, 0), b1(110, 8), f2(115, 18), b2(170, 40), f3(60, 25), b3(95, 32);
    venue->SeatingAreas().Add(-1, &f1, &b1);
    venue->SeatingAreas().Add(-1, &f2, &b2);
    venue->SeatingAreas().Add(-1, &f3, &b3);
    venue->SetEarHeight(4.25f);
    // Both Auto-Configure limits at 5 degrees, the benchmarks' setting.
    venue->SetAutoCalcBaselines(5, 5);
    return venue;
}

std::unique_ptr<Environment> SearchVenues::SteepHall()
{
    // The CELL_COUNT of 24 written here has to match the loop below, which appends the keys for
    // each of those 24 cells.
    std::string text = "#\n# Quessel Polvane Venue file\n#\n"
                       "(str) MEASUREMENT_UNITS English\n"
                       "(sng) TEMPERATURE_CELSIUS 22.0\n"
                       "(str) USE_AGGREGATE_FREQUENCIES No\n"
                       "(sng) ACTIVE_FREQUENCY 1000.0\n"
                       "(sng) EAR_HEIGHT 4.25\n"
                       "(int) SEATING_AREA_COUNT 2\n"
                       "(str) SEATING_AREA_1_NAME Floor\n"
                       "(sng) SEATING_AREA_1_FRONT_X 20.0\n"
                       "(sng) SEATING_AREA_1_FRONT_Y 0.0\n"
                       "(sng) SEATING_AREA_1_BACK_X 90.0\n"
                       "(sng) SEATING_AREA_1_BACK_Y 18.0\n"
                       "(str) SEATING_AREA_2_NAME Balcony\n"
                       "(sng) SEATING_AREA_2_FRONT_X 95.0\n"
                       "(sng) SEATING_AREA_2_FRONT_Y 14.0\n"
                       "(sng) SEATING_AREA_2_BACK_X 140.0\n"
                       "(sng) SEATING_AREA_2_BACK_Y 50.0\n"
                       "(str) LINE_ARRAY_TYPE TARVIC KV9\n"
                       "(str) LINE_ARRAY_CONFIGURATION Flown\n"
                       "(str) LINE_ARRAY_PINNING_STYLE Slide\n"
                       "(sng) BUMPER_LOCATION_X 0.0\n"
                       "(sng) BUMPER_LOCATION_Y 55.0\n"
                       "(dbl) BUMPER_ANGLE_DEGREES 0.0\n"
                       "(str) BUMPER_RIGGING_STYLE Dual-point\n"
                       "(int) BUMPER_RIGGING_FRONT_HOLE_INDEX 1\n"
                       "(int) BUMPER_RIGGING_BACK_HOLE_INDEX 11\n"
                       "(int) CELL_COUNT 24\n";
    // Every cell, keyed CELL_1_ to CELL_24_, gets the same type, a 5 degree angle and -6 dB
    // attenuation.
    for (int i = 1; i <= 24; ++i) {
        const std::string cell = "CELL_" + std::to_string(i) + "_";
        text += "(str) " + cell + "TYPE KV9\n";
        text += "(dbl) " + cell + "ANGLE_DEGREES 5.0\n";
        text += "(sng) " + cell + "ATTENUATION -6.0\n";
    }
    text += "(int) LISTENING_POINT_COUNT 0\n(int) LISTENING_POINT_REFERENCE_INDEX 0\n";
    auto venue = std::make_unique<Environment>();
    VenueFile::LoadFrom(*venue, text, "steep hall");
    // The text carries no Auto-Configure limits, so they are set on the loaded venue: 2 degrees,
    // as the options start with.
    venue->SetAutoCalcBaselines(2, 2);
    return venue;
}

} // namespace polvane
