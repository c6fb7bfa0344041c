#pragma once

#include <optional>
#include <string_view>

namespace polvane {

// How every number box and dialog reads what the user typed.
//
// The number is the one the text begins with, after blanks and tabs: an optional sign,
// digits with an optional decimal separator and an optional exponent ("1e3"); whatever
// follows it, such as the unit of a shown measurement ("12.50 ft", "2.5°"), is ignored.
// A point is a decimal point in every locale, since the program shows its numbers so. A
// comma is read as the user's locale writes numbers: where its decimal separator is a
// comma, the comma is one ("1,8" and "1,800" are 1.8); where it is a point, a comma before
// exactly three digits separates thousands ("1,800" is 1800) and any other comma is still a
// decimal one ("12,5" from a German keypad is 12.5). In either, commas in groups of three
// before a point separate thousands ("1,234.5"). A text that does not begin with a number
// ("vierzig", "", "-", "ft") gives nothing: the caller keeps the value it holds. A typed
// zero is zero, never a negative one; a number too large for a double gives an infinity of
// its sign.
class TypedNumber {
public:
    static std::optional<double> Read(std::string_view text);
};

} // namespace polvane
