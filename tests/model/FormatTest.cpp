/*
 * Tests Format's helpers: number texts rounded half away from zero on the decimal value a user
 * sees, whole-number rounding half to even, a shortest text of at most seven significant digits
 * for singles, display labels for units, levels, frequencies, pins and fonts, and the small
 * helpers for picking, bounding, interpolating, snapping, sorting and splitting paths. Most tests
 * are tables of cases looped over, with the input streamed into the failure message so a failing
 * row names itself. One test switches both the C++ global locale and the C locale to a decimal
 * comma and restores them before any expectation runs.
 */
#include "model/Format.h"

#include <optional>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/Units.h"

namespace polvane {
namespace {

// An empty fixture that only groups the tests; no test sets up state that another one reads.
class FormatTest : public ::testing::Test {};

// ---- Numbers with a fixed count of decimals --------------------------------------------

struct NumberCase {
    // The input, the count of digits after the point, and the exact text FormatNumber must return.
    double value;
    // Zero decimals gives no point at all, as the row {7.0, 0, "7"} shows.
    int decimals;
    const char* text;
};

// 2.675 and 1.005 are stored just below their halves yet expect the rounded-up text, and 9.995 at
// two decimals carries into a new digit, giving 10.00. Large values such as 123456789.125 keep
// every digit with no exponent.
TEST_F(FormatTest, RoundsTheDecimalValueHalfAwayFromZero)
{
    const NumberCase cases[] = {
        {0.125, 2, "0.13"},   // exact in binary: a true half goes up
        {-0.125, 2, "-0.13"}, // and away from zero for negatives
        {2.675, 2, "2.68"},   // binary 2.67499999...: rounded as the user sees it
        {1.005, 2, "1.01"},
        {0.05, 1, "0.1"},
        {0.25, 1, "0.3"},
        {-2.5, 0, "-3"},
        {9.995, 2, "10.00"},  // the carry reaches a new digit
        {-99.96, 1, "-100.0"},
        {0.124999, 2, "0.12"},
        {3.456, 2, "3.46"},
        {22.0, 1, "22.0"},
        {0.0, 2, "0.00"},
        {7.0, 0, "7"},
        {1e-7, 2, "0.00"},
        {123456789.125, 2, "123456789.13"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format::FormatNumber(c.value, c.decimals), c.text) << c.value;
}

// RoundHalfEven returns a double and WholeHalfEven an int; a tie goes to the even neighbour, so
// 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0. 1e15 + 0.5 is still exact in a double, so it is a
// true tie and goes to 1e15.
TEST_F(FormatTest, WholeNumbersRoundHalvesToEven)
{
    const struct {
        double value;
        double whole;
    } cases[] = {
        {2.5, 2.0}, {3.5, 4.0}, {-2.5, -2.0}, {-3.5, -4.0}, {0.5, 0.0}, {-0.5, 0.0},
        {2.4999999, 2.0}, {2.5000001, 3.0}, {-7.2, -7.0}, {1e15 + 0.5, 1e15},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format::RoundHalfEven(c.value), c.whole) << c.value;
        // Only the 1e15 row is above 2.0e9, so only there is WholeHalfEven expected to give 0
        // instead of the cast whole.
        EXPECT_EQ(Format::WholeHalfEven(c.value), c.whole > 2.0e9 ? 0 : static_cast<int>(c.whole)) << c.value;
    }
    const double inf = std::numeric_limits<double>::infinity();
    // Infinity passes through RoundHalfEven unchanged and NaN stays NaN.
    EXPECT_EQ(Format::RoundHalfEven(-inf), -inf);
    EXPECT_TRUE(std::isnan(Format::RoundHalfEven(std::nan(""))));
    // Beyond the int range, and not a number, give 0 rather than an undefined cast.
    EXPECT_EQ(Format::WholeHalfEven(2147483647.4), 2147483647);
    // 2147483648.0 is one past the largest int, while 2147483647.4 rounds down into range.
    EXPECT_EQ(Format::WholeHalfEven(2147483648.0), 0);
    EXPECT_EQ(Format::WholeHalfEven(-inf), 0);
    EXPECT_EQ(Format::WholeHalfEven(std::nan("")), 0);
}

TEST_F(FormatTest, ZeroAfterRoundingHasNoMinusSign)
{
    // A negative value that rounds to zero loses its sign, for the double overload and for the
    // float one on the third line alike.
    EXPECT_EQ(Format::FormatNumber(-0.001, 2), "0.00");
    EXPECT_EQ(Format::FormatNumber(-0.0, 1), "0.0");
    EXPECT_EQ(Format::FormatNumber(-0.004f, 2), "0.00");
    // -0.005 is a decimal half, so it rounds away from zero and keeps its sign.
    EXPECT_EQ(Format::FormatNumber(-0.005, 2), "-0.01");
}

// The float overload rounds the shortest decimal text of the single, not its widened binary value.
TEST_F(FormatTest, SinglesRoundOnTheirOwnShortestText)
{
    // 3.455f is 3.45499992...; the user typed and sees 3.455.
    EXPECT_EQ(Format::FormatNumber(3.455f, 2), "3.46");
    // 0.1f gives 0.10 rather than digits from its binary expansion.
    EXPECT_EQ(Format::FormatNumber(0.1f, 2), "0.10");
    // The largest single prints every integer digit in full, with no exponent.
    EXPECT_EQ(Format::FormatNumber(std::numeric_limits<float>::max(), 0),
              "340282346638528859811704183484516925440");
}

// Infinities and NaN give lowercase texts, whatever count of decimals is asked for.
TEST_F(FormatTest, NonFiniteValuesHaveAText)
{
    EXPECT_EQ(Format::FormatNumber(std::numeric_limits<double>::infinity(), 2), "inf");
    EXPECT_EQ(Format::FormatNumber(-std::numeric_limits<float>::infinity(), 2), "-inf");
    EXPECT_EQ(Format::FormatNumber(std::nan(""), 1), "nan");
}

// A numpunct facet whose decimal point is a comma; the std::locale built from it takes ownership
// of the new facet.
struct CommaPunctuation : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

// Both locales are restored before the expectations, so a failure cannot leave a comma locale for
// later tests.
TEST_F(FormatTest, DecimalSeparatorIgnoresTheLocale)
{
    // A decimal-comma locale for the C++ streams and, where one is installed, the C library.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const std::locale globalBefore;
    std::locale::global(std::locale(std::locale::classic(), new CommaPunctuation));
    // The first name the system has installed is kept; when none is, only the C++ locale carries
    // the comma.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
        if (std::setlocale(LC_NUMERIC, name))
            break;
    // All three calls run while the comma locales are in force.
    const std::string text = Format::FormatNumber(1.5, 2);
    const std::string shortest = Format::ShortestText(12.5f);
    const std::string font = Format::FormatFont("Arial", 8.25f, false, false);
    std::locale::global(globalBefore);
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(text, "1.50");
    EXPECT_EQ(shortest, "12.5");
    EXPECT_EQ(font, "Arial, 8.25pt");
}

// ---- Shortest decimal form ------------------------------------------------------------

TEST_F(FormatTest, ShortestTextHasAtMostSevenSignificantDigits)
{
    // Digits past the seventh significant one stand as zeros: 16777216 rounds to 1677722 and
    // prints as 16777220. 9.9999999f rounds up to 10, and -0.0f prints with no sign.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {125.0f, "125"},
        {12.5f, "12.5"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {2.0f / 3.0f, "0.6666667"},
        {1.0000001f, "1"},          // shortest text has eight digits
        {1234567.8f, "1234568"},
        {16777216.0f, "16777220"},  // digits past the seventh stand as zeros, no exponent
        {1e20f, "100000000000000000000"},
        {0.00001f, "0.00001"},
        {-8.25f, "-8.25"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {9.9999999f, "10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format::ShortestText(c.value), c.text) << c.value;
}

// ---- Display texts --------------------------------------------------------------------

TEST_F(FormatTest, BrandNamesCarryTheTradeMarkAsUtf8)
{
    // Each named code has its own text.
    EXPECT_EQ(Format::FormatBrand(BrandCode::TarvicKv9), "TARVIC\xE2\x84\xA2 KV9");
    EXPECT_EQ(Format::FormatBrand(BrandCode::TarvicKv7), "TARVIC\xE2\x84\xA2 KV7");
    EXPECT_EQ(Format::FormatBrand(BrandCode::TarvicKv4), "TARVIC\xE2\x84\xA2 KV4");
    EXPECT_EQ(Format::FormatBrand(BrandCode::DeVelt), "DE.VELT\xE2\x84\xA2");
    // Codes 3, 7, -1 and 5 all give one fallback text, so a negative code fails no lookup.
    for (int code : {3, 7, -1, 5})
        EXPECT_EQ(Format::FormatBrand(BrandCode{code}), "R.SARN\xE2\x84\xA2") << code;
    // The mark adds three bytes to the plain text, so it is written as a multi-byte UTF-8
    // sequence.
    EXPECT_EQ(Format::FormatBrand(BrandCode::TarvicKv9).size(), std::string("TARVIC KV9").size() + 3);
}

TEST_F(FormatTest, CellTypeNamesInIndexOrder)
{
    // The names are indexed 0 to 13; any index outside that range, such as 14 or -1, gives an
    // empty text.
    const char* names[] = {"KV9", "KV8", "KV7", "KV4", "PQ4", "PQ7", "PB0",
                           "PQ3", "R44", "R77", "KB9", "KB7", "KB4", "KB0"};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(Format::FormatCellType(i), names[i]) << i;
    EXPECT_EQ(Format::FormatCellType(14), "");
    EXPECT_EQ(Format::FormatCellType(-1), "");
}

TEST_F(FormatTest, DegreesUseTheDegreeSignWithoutSpace)
{
    // One decimal with the same rounding as FormatNumber: 12.25 gives 12.3, and -0.04 gives 0.0
    // with no minus sign.
    EXPECT_EQ(Format::FormatDegrees(12.25), "12.3\xC2\xB0");
    EXPECT_EQ(Format::FormatDegrees(-0.04), "0.0\xC2\xB0");
    EXPECT_EQ(Format::FormatDegrees(-135), "-135.0\xC2\xB0");
}

// The expected texts: a length in the main unit with two decimals, the same length in the small
// unit with two decimals, and a weight with one decimal.
struct UnitsCase {
    UnitsCode units;
    float value;
    const char* measurement;
    const char* small;
    const char* weight;
};

TEST_F(FormatTest, MeasurementsAreLabelledInTheOpenVenuesUnits)
{
    // Metric multiplies by 100 for centimetres (3.456 m gives 345.60 cm). English multiplies by 12
    // for inches (3.456 ft gives 41.472, shown as 41.47 in). The weight -1.25 rounds away from
    // zero to -1.3.
    const UnitsCase cases[] = {
        {UnitsCode::Metric, 3.456f, "3.46 m", "345.60 cm", "3.5 kg"},
        {UnitsCode::English, 3.456f, "3.46 ft", "41.47 in", "3.5 lbs"},
        {UnitsCode::Metric, 0.5f, "0.50 m", "50.00 cm", "0.5 kg"},
        {UnitsCode::English, 0.5f, "0.50 ft", "6.00 in", "0.5 lbs"},
        {UnitsCode::English, -1.25f, "-1.25 ft", "-15.00 in", "-1.3 lbs"},
        {UnitsCode{2}, 1.0f, "1.00 ft", "12.00 in", "1.0 lbs"}, // an unknown code reads as English
    };
    for (const auto& c : cases) {
        // The units are cast to int for the message because the enum is not streamed as it is.
        EXPECT_EQ(Format::FormatMeasurement(c.value, c.units), c.measurement) << static_cast<int>(c.units) << " " << c.value;
        EXPECT_EQ(Format::FormatSmallMeasurement(c.value, c.units), c.small) << static_cast<int>(c.units) << " " << c.value;
        EXPECT_EQ(Format::FormatWeight(c.value, c.units), c.weight) << static_cast<int>(c.units) << " " << c.value;
    }
}

TEST_F(FormatTest, LevelTexts)
{
    // Attenuation shows one decimal and SPL two; -3.005f rounds on its shortest text to -3.01.
    EXPECT_EQ(Format::FormatAttentuation(-1.5f), "-1.5 dB");
    EXPECT_EQ(Format::FormatAttentuation(1.0f), "1.0 dB");
    EXPECT_EQ(Format::FormatSPL(-3.005f), "-3.01 dB");
    EXPECT_EQ(Format::FormatSPL(0.0f), "0.00 dB");
}

TEST_F(FormatTest, FrequencyTexts)
{
    // Below 1000 Hz the shortest text is used. From 1000 Hz kHz is used with two decimals, so 1255
    // gives 1.255, shown as 1.26. From 10000 Hz one decimal is used. The unit is chosen by the
    // hertz before rounding, so 9999 gives 10.00 kHz rather than 10.0.
    const struct {
        float hertz;
        const char* text;
    } cases[] = {
        {125.0f, "125 Hz"},  {31.5f, "31.5 Hz"},    {999.0f, "999 Hz"},
        {1000.0f, "1.00 kHz"}, {1250.0f, "1.25 kHz"}, {1255.0f, "1.26 kHz"},
        {9999.0f, "10.00 kHz"}, {10000.0f, "10.0 kHz"}, {12500.0f, "12.5 kHz"},
        {16000.0f, "16.0 kHz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format::FormatFrequency(c.hertz), c.text) << c.hertz;
}

TEST_F(FormatTest, PinningAndFontTexts)
{
    EXPECT_EQ(Format::FormatPinning(0), "Hole 0");
    EXPECT_EQ(Format::FormatPinning(12), "Hole 12");
    EXPECT_EQ(Format::FormatPinning(std::nullopt), "No hole"); // no hole gives the splay
    // A negative hole reads the same as no hole at all.
    EXPECT_EQ(Format::FormatPinning(-1), "No hole");
    // The size uses the shortest text, so 10 gives 10pt and 8.25 gives 8.25pt; Bold is written
    // before Italic.
    EXPECT_EQ(Format::FormatFont("Arial", 10.0f, false, false), "Arial, 10pt");
    EXPECT_EQ(Format::FormatFont("Arial", 8.25f, true, false), "Arial, 8.25pt, Bold");
    EXPECT_EQ(Format::FormatFont("Times New Roman", 12.0f, true, true),
              "Times New Roman, 12pt, Bold, Italic");
    EXPECT_EQ(Format::FormatFont("Tahoma", 9.0f, false, true), "Tahoma, 9pt, Italic");
}

// ---- Picking, bounding, interpolating, snapping -------------------------------------

TEST_F(FormatTest, MaxAndMin)
{
    // The argument order does not change the result when the values differ.
    EXPECT_EQ(Format::MaxLong(3, -4), 3);
    EXPECT_EQ(Format::MaxLong(-4, 3), 3);
    EXPECT_EQ(Format::MinLong(3, -4), -4);
    EXPECT_EQ(Format::MinLong(-4, 3), -4);
    EXPECT_EQ(Format::MaxSingle(1.5f, 2.5f), 2.5f);
    EXPECT_EQ(Format::MinSingle(1.5f, 2.5f), 1.5f);
    // Of equal values the first wins: -0 and 0 tell them apart.
    EXPECT_TRUE(std::signbit(Format::MaxSingle(-0.0f, 0.0f)));
    EXPECT_TRUE(std::signbit(Format::MinSingle(-0.0f, 0.0f)));
}

TEST_F(FormatTest, BoundsFollowTheUnits)
{
    // 182.88 is 600 × 0.3048. BoundDistance clamps symmetrically to ±600 in English and ±182.88 in
    // Metric. BoundLength also has a floor of 0.001, so 0 and -5 both become 0.001.
    EXPECT_EQ(Format::BoundDistance(700.0f, UnitsCode::English), 600.0f);
    EXPECT_EQ(Format::BoundDistance(-700.0f, UnitsCode::English), -600.0f);
    EXPECT_EQ(Format::BoundDistance(150.0f, UnitsCode::English), 150.0f);
    EXPECT_EQ(Format::BoundLength(0.0f, UnitsCode::English), 0.001f);
    EXPECT_EQ(Format::BoundLength(601.0f, UnitsCode::English), 600.0f);
    EXPECT_EQ(Format::BoundDistance(700.0f, UnitsCode::Metric), 182.88f);
    EXPECT_EQ(Format::BoundDistance(-183.0f, UnitsCode::Metric), -182.88f);
    EXPECT_EQ(Format::BoundDistance(150.0f, UnitsCode::Metric), 150.0f);
    EXPECT_EQ(Format::BoundLength(-5.0f, UnitsCode::Metric), 0.001f);
    EXPECT_EQ(Format::BoundLength(200.0f, UnitsCode::Metric), 182.88f);
}

TEST_F(FormatTest, BoundSingleEdges)
{
    // Both edges are inclusive. NaN gives the upper bound and negative infinity the lower.
    EXPECT_EQ(Format::BoundSingle(1.0f, 1.0f, 2.0f), 1.0f);
    EXPECT_EQ(Format::BoundSingle(2.0f, 1.0f, 2.0f), 2.0f);
    EXPECT_EQ(Format::BoundSingle(std::nanf(""), 1.0f, 2.0f), 2.0f);
    EXPECT_EQ(Format::BoundSingle(-std::numeric_limits<float>::infinity(), 1.0f, 2.0f), 1.0f);
}

TEST_F(FormatTest, InterpolateRunsFromBToA)
{
    // The result is b + (a - b) · t: t = 0 gives b, t = 1 gives a, and t = 0.25 gives 2 + 8 × 0.25
    // = 4.
    EXPECT_EQ(Format::InterpolateValue(10.0f, 2.0f, 0.0f), 2.0f);
    EXPECT_EQ(Format::InterpolateValue(10.0f, 2.0f, 1.0f), 10.0f);
    EXPECT_EQ(Format::InterpolateValue(10.0f, 2.0f, 0.25f), 4.0f);
    // In 64 bits: a - b does not overflow a single.
    const float big = std::numeric_limits<float>::max();
    // big - (-big) is twice the largest single; it is held in a double, and halving it brings the
    // result back to exactly 0.
    EXPECT_EQ(Format::InterpolateValue(big, -big, 0.5f), 0.0f);
}

struct SnapCase {
    float grid;
    float x;
    float snapped;
};

TEST_F(FormatTest, SnapToTheNearestGridMultiple)
{
    // Ties snap toward the lower multiple: 1.25 on a 0.5 grid gives 1.0, and -0.25 gives -0.5.
    // EXPECT_FLOAT_EQ allows a few ulps for the products.
    const SnapCase cases[] = {
        {0.5f, 1.25f, 1.0f},  // halfway goes down
        {0.5f, 1.26f, 1.5f},
        {0.5f, -0.25f, -0.5f}, // halfway goes down for negatives too
        {0.5f, -0.24f, 0.0f},
        {0.5f, 2.0f, 2.0f},
        {1.0f, 2.4f, 2.0f},
        {1.0f, -2.6f, -3.0f},
        {0.25f, 0.1f, 0.0f},
        {0.25f, 0.2f, 0.25f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Format::SnapTo(c.x, c.grid), c.snapped) << c.grid << " " << c.x;
    }
}

TEST_F(FormatTest, SnapWithoutAUsableGridLeavesTheValue)
{
    // A zero, negative, NaN or infinite grid returns x unchanged.
    for (float grid : {0.0f, -1.0f, std::nanf(""), std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(Format::SnapTo(1.3f, grid), 1.3f) << grid;
    }
    // Multiples beyond the range of a single are never the answer.
    const float big = std::numeric_limits<float>::max();
    // The largest single over 1e38 is about 3.4, so the nearest multiple is 3 × 1e38.
    EXPECT_FLOAT_EQ(Format::SnapTo(big, 1e38f), 3e38f);
    EXPECT_FLOAT_EQ(Format::SnapTo(-big, 1e38f), -3e38f);
    // A NaN input stays NaN even with a usable grid.
    EXPECT_TRUE(std::isnan(Format::SnapTo(std::nanf(""), 1.0f)));
}

TEST_F(FormatTest, SPLECToPercent)
{
    // The three cases fit a factor of six per 20000: 0 gives 1, 20000 gives 1/6, and -40000 gives
    // 6 × 6 = 36.
    EXPECT_EQ(Format::SPLECToPercent(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(Format::SPLECToPercent(20000.0f), 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(Format::SPLECToPercent(-40000.0f), 36.0f);
}

// ---- Sorting and paths ----------------------------------------------------------------

TEST_F(FormatTest, BubbleSortIsOrdinal)
{
    // Byte order, not case-folding: uppercase letters, then '_', then lowercase. Duplicates are
    // kept, the empty string comes first, and a prefix sorts before its longer text.
    const struct {
        std::vector<std::string> in;
        std::vector<std::string> out;
    } cases[] = {
        {{"b", "B", "a"}, {"B", "a", "b"}},
        {{}, {}},
        {{"x"}, {"x"}},
        {{"b", "a", "b", "a"}, {"a", "a", "b", "b"}},
        {{"Zed", "apple", "Apple", "zed", "_"}, {"Apple", "Zed", "_", "apple", "zed"}},
        // Bytes compare unsigned: an accented letter sorts after every ASCII one.
        {{"\xC3\xA9t\xC3\xA9", "zoo", "abc"}, {"abc", "zoo", "\xC3\xA9t\xC3\xA9"}},
        {{"ab", "a", ""}, {"", "a", "ab"}},
    };
    for (const auto& c : cases) {
        // A copy, because the table is const and BubbleSort sorts in place.
        std::vector<std::string> texts = c.in;
        Format::BubbleSort(texts);
        EXPECT_EQ(texts, c.out);
    }
}

struct PathCase {
    const char* path;
    const char* name;
    const char* title;
    const char* extension;
};

TEST_F(FormatTest, PathsSplitAtBothSeparators)
{
    // The name is what follows the last backslash or slash. The title drops the name's text from
    // its last point on. A trailing separator gives an empty name, title and extension.
    const PathCase cases[] = {
        {"C:\\Layouts\\Big screen.layout", "Big screen.layout", "Big screen", "layout"},
        {"/home/me/Layouts/Big screen.layout", "Big screen.layout", "Big screen", "layout"},
        {"Big screen.layout", "Big screen.layout", "Big screen", "layout"},
        {"C:\\a.b\\c", "c", "c", "b\\c"}, // the extension is searched in the whole path
        {"/a.b/c", "c", "c", "b/c"},
        {"C:\\venues\\hall.2024.venue", "hall.2024.venue", "hall.2024", "venue"},
        {"C:\\mixed/sep\\file.vnu", "file.vnu", "file", "vnu"},
        {"noext", "noext", "noext", ""},
        {"folder\\", "", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format::GetFileName(c.path), c.name) << c.path;
        EXPECT_EQ(Format::GetFileTitle(c.path), c.title) << c.path;
        EXPECT_EQ(Format::GetFileNameExtension(c.path), c.extension) << c.path;
    }
}

} // namespace
} // namespace polvane
