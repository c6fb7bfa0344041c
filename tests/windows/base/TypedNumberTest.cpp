#include "windows/base/TypedNumber.h"

#include <clocale>
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "../TypingLocale.h"

namespace polvane {
namespace {

struct Case {
    const char* text;
    std::optional<double> english; // the locale writes a decimal point
    std::optional<double> german;  // the locale writes a decimal comma
};

const Case kCases[] = {
    // A comma is read as the user's locale writes numbers; a point is a decimal point in both.
    {"1,800", 1800, 1.8}, {"1,8", 1.8, 1.8}, {"12,5", 12.5, 12.5}, {"1.800", 1.8, 1.8},
    {"1,234,567", 1234567, 1.234}, {"1,234.5", 1234.5, 1234.5}, {"-2,5", -2.5, -2.5}, {",5", 0.5, 0.5},
    {"12,", 12, 12}, {"1,5e3", 1500, 1500}, {"1.234,5", 1.234, 1.234},
    // Shown measurements read as their number.
    {"12.50 ft", 12.5, 12.5}, {"12,50 ft", 12.5, 12.5}, {"1,200 ft", 1200, 1.2}, {"2.5\u00B0", 2.5, 2.5},
    {"-6 dB", -6, -6},
    // Sign, exponent and blanks.
    {"+3", 3, 3}, {"  7", 7, 7}, {"\t-2.25", -2.25, -2.25}, {"1e3", 1000, 1000}, {"3abc", 3, 3},
    // No number: nothing, never 0.
    {"vierzig", std::nullopt, std::nullopt}, {"", std::nullopt, std::nullopt}, {"ft", std::nullopt, std::nullopt},
    {"-", std::nullopt, std::nullopt}, {",", std::nullopt, std::nullopt}, {".", std::nullopt, std::nullopt},
    {" ", std::nullopt, std::nullopt}, {"- 1", std::nullopt, std::nullopt}, {"inf", std::nullopt, std::nullopt},
};

void ExpectCases(bool german)
{
    for (const Case& c : kCases)
        EXPECT_EQ(TypedNumber::Read(c.text), german ? c.german : c.english) << '"' << c.text << '"';
    EXPECT_EQ(TypedNumber::Read("1e400"), INFINITY);
    EXPECT_EQ(TypedNumber::Read("-1e400"), -INFINITY);
    // A typed zero is zero: a negative one would be saved as "-0.0".
    for (const char* zero : {"-0", "-0,0", "-0.0", "-1e-400", "-0 ft", "0"}) {
        const std::optional<double> read = TypedNumber::Read(zero);
        ASSERT_TRUE(read.has_value()) << zero;
        EXPECT_EQ(*read, 0.0) << zero;
        EXPECT_FALSE(std::signbit(*read)) << zero;
    }
}

TEST(TypedNumber, ReadsACommaAsTheLocaleWritesNumbers)
{
    {
        const TypingLocale english(TypingLocale::English());
        ExpectCases(false);
    }
    {
        const TypingLocale german(TypingLocale::German());
        ExpectCases(true);
    }
    const TypingLocale plain(TypingLocale::Plain());
    ExpectCases(false);
}

// The C library's locale decides nothing: only the program's own (Qt's default) does.
TEST(TypedNumber, TheCLibrarysLocaleDecidesNothing)
{
    class CLocale {
    public:
        CLocale() : previous_(std::setlocale(LC_ALL, nullptr))
        {
            // Whichever comma locale the machine has (perhaps none: then the C one is used).
            for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "C"}) {
                if (std::setlocale(LC_ALL, name) != nullptr)
                    break;
            }
        }
        CLocale(const CLocale&) = delete;
        CLocale& operator=(const CLocale&) = delete;
        ~CLocale() { std::setlocale(LC_ALL, previous_.c_str()); }

    private:
        std::string previous_;
    };
    const CLocale c;
    {
        const TypingLocale english(TypingLocale::English());
        ExpectCases(false);
    }
    const TypingLocale german(TypingLocale::German());
    ExpectCases(true);
}

} // namespace
} // namespace polvane
