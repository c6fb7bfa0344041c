/*
 * Tests LeadingNumber::Find, which reads the number at the start of a text: its value, the span it
 * covers, and whether it was beyond a double. A comma can end the number, act as a decimal
 * separator, or group thousands before exactly three digits; a point is always decimal. Blanks
 * decide whether leading spaces and tabs are skipped. ValueOf reduces a Find with no skipping to
 * an optional value, so the single table kCases drives all three comma modes.
 */
#include "model/LeadingNumber.h"

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

namespace polvane {
namespace {

using Comma = LeadingNumber::Comma;
using Blanks = LeadingNumber::Blanks;

// nullopt means Find reports no number in that mode.
struct Case {
    const char* text;
    std::optional<double> ends;      // a comma ends the number
    std::optional<double> decimal;   // the locale's decimal separator is a comma
    std::optional<double> thousands; // the locale's decimal separator is a point
};

// In thousands mode "1,234,5" groups 1,234, and then ",5" has only one digit, so it is read as
// decimal: 1234.5. "1,8000" has four digits, so its comma is decimal. After a point, as in
// "1.234,5", a comma ends the number in every mode.
const Case kCases[] = {
    // A point is a decimal point whatever a comma means.
    {"1.800", 1.8, 1.8, 1.8},
    {"12.5 ft", 12.5, 12.5, 12.5},
    {".5", 0.5, 0.5, 0.5},
    {"1.", 1, 1, 1},
    // A comma: the end, a decimal separator, or before exactly three digits a thousands one.
    {"1,800", 1, 1.8, 1800},
    {"1,8", 1, 1.8, 1.8},
    {"12,5", 12, 12.5, 12.5},
    {"1,8000", 1, 1.8, 1.8},
    {"1,234,567", 1, 1.234, 1234567},
    {"1,234,5", 1, 1.234, 1234.5},
    {"1,234.5", 1, 1234.5, 1234.5},
    {"1,234,567.5", 1, 1234567.5, 1234567.5},
    {"12,5.3", 12, 12.5, 12.5},
    {"12,5,3", 12, 12.5, 12.5},
    {"1.234,5", 1.234, 1.234, 1.234},
    {",5", std::nullopt, 0.5, 0.5},
    {",500", std::nullopt, 0.5, 0.5},
    {"12,", 12, 12, 12},
    {"-1,800 ft", -1, -1.8, -1800},
    {"1,5e3", 1, 1500, 1500},
    // Sign, exponent and what follows.
    {"+3", 3, 3, 3},
    {"-2.25", -2.25, -2.25, -2.25},
    {"1e3", 1000, 1000, 1000},
    {"2.5E-1", 0.25, 0.25, 0.25},
    {"1e", 1, 1, 1},
    {"1e+", 1, 1, 1},
    {"3abc", 3, 3, 3},
    // No number.
    {"", std::nullopt, std::nullopt, std::nullopt},
    {"ft", std::nullopt, std::nullopt, std::nullopt},
    {"-", std::nullopt, std::nullopt, std::nullopt},
    {".", std::nullopt, std::nullopt, std::nullopt},
    {",", std::nullopt, std::nullopt, std::nullopt},
    {"--1", std::nullopt, std::nullopt, std::nullopt},
    {"+-1", std::nullopt, std::nullopt, std::nullopt},
    {"- 1", std::nullopt, std::nullopt, std::nullopt},
    {"inf", std::nullopt, std::nullopt, std::nullopt},
    {"nan", std::nullopt, std::nullopt, std::nullopt},
};

std::optional<double> ValueOf(const char* text, Comma comma)
{
    // Blanks::None, so a leading blank gives no number.
    const std::optional<LeadingNumber> number = LeadingNumber::Find(text, comma, Blanks::None);
    if (!number)
        return std::nullopt;
    return number->Value();
}

TEST(LeadingNumber, ACommaMeansWhatTheCallerSays)
{
    for (const Case& c : kCases) {
        EXPECT_EQ(ValueOf(c.text, Comma::Ends), c.ends) << '"' << c.text << '"';
        EXPECT_EQ(ValueOf(c.text, Comma::Decimal), c.decimal) << '"' << c.text << '"';
        EXPECT_EQ(ValueOf(c.text, Comma::Thousands), c.thousands) << '"' << c.text << '"';
    }
}

TEST(LeadingNumber, BlanksBeforeTheNumberAreTheCallersChoiceAndTheSpanIsTheNumbers)
{
    // Begin 2 skips the space and the tab, and the span starts at the sign. End 8 is one past the
    // last 0 of "-1,800", before " ft".
    const auto skipped = LeadingNumber::Find(" \t-1,800 ft", Comma::Thousands, Blanks::Skip);
    ASSERT_TRUE(skipped.has_value());
    EXPECT_EQ(skipped->Value(), -1800);
    EXPECT_EQ(skipped->Begin(), 2u);
    EXPECT_EQ(skipped->End(), 8u);
    EXPECT_FALSE(LeadingNumber::Find(" 5", Comma::Ends, Blanks::None).has_value());
    EXPECT_FALSE(LeadingNumber::Find("\t5", Comma::Ends, Blanks::None).has_value());
    // An exponent is taken with its digits and the span stops before the x; in Ends mode the comma
    // stops the span at 2.
    EXPECT_EQ(LeadingNumber::Find("2.5e3x", Comma::Ends, Blanks::None)->End(), 5u);
    EXPECT_EQ(LeadingNumber::Find("12,5 m", Comma::Ends, Blanks::None)->End(), 2u);
}

TEST(LeadingNumber, NumbersBeyondADoubleAreMarkedAndKeepTheirSign)
{
    struct Range {
        const char* text;
        double value;
    };
    // Overflow gives an infinity of the input's sign, and underflow gives a zero of that sign;
    // both are marked OutOfRange.
    for (const Range& r : {Range{"1e400", INFINITY}, Range{"-1e400", -INFINITY}, Range{"1e-400", 0.0},
                           Range{"-1e-400", -0.0}, Range{"0.000001e-400", 0.0}, Range{"123456e99999999999", INFINITY},
                           Range{"1,000e400", INFINITY}}) {
        const auto number = LeadingNumber::Find(r.text, Comma::Thousands, Blanks::None);
        ASSERT_TRUE(number.has_value()) << r.text;
        EXPECT_TRUE(number->OutOfRange()) << r.text;
        EXPECT_EQ(number->Value(), r.value) << r.text;
        EXPECT_EQ(std::signbit(number->Value()), std::signbit(r.value)) << r.text;
    }
    const auto small = LeadingNumber::Find("1e-310", Comma::Ends, Blanks::None);
    // 1e-310 is a subnormal, so it is not marked out of range.
    EXPECT_FALSE(small->OutOfRange()) << "a subnormal is a number";
    EXPECT_FALSE(LeadingNumber::Find("1e308", Comma::Ends, Blanks::None)->OutOfRange());
}

} // namespace
} // namespace polvane
