#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace polvane {

// The decimal number a text begins with, the one reading of a leading number that the files,
// the settings and the number boxes share: an optional sign, digits with an optional decimal
// separator, and an optional exponent ("1e3", "2.5E-2"). A point is always a decimal point;
// what a comma among the digits means is the caller's choice. Whatever follows the number
// ("12.50 ft", "2.5°") is not part of it.
class LeadingNumber {
public:
    // What a comma among the digits means.
    enum class Comma {
        // It ends the number, as in files and settings: "12,5" is 12.
        Ends,
        // The first comma is the decimal separator ("1,8" and "1,800" are 1.8), except that
        // commas in groups of three digits before a point separate thousands ("1,234.5").
        Decimal,
        // A comma after a digit and before exactly three digits separates thousands ("1,800"
        // is 1800, "1,234,567" 1234567); any other is the decimal separator ("12,5" is 12.5).
        Thousands,
    };
    enum class Blanks { Skip, None }; // blanks and tabs before the number

    // Nothing when the text does not begin with a number.
    static std::optional<LeadingNumber> Find(std::string_view text, Comma comma, Blanks blanks);

    // A number beyond a double's range gives an infinity of its sign, one too small for it
    // a zero of its sign.
    double Value() const { return value_; }
    bool OutOfRange() const { return outOfRange_; }
    // Where in the text the number begins (its sign included) and where it ends.
    std::size_t Begin() const { return begin_; }
    std::size_t End() const { return end_; }

private:
    LeadingNumber() = default;

    double value_ = 0.0;
    bool outOfRange_ = false;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

} // namespace polvane
