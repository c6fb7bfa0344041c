/*
 * Reads the number at the start of a text and records where it begins and ends, its value, and
 * whether it was out of range. Find copies the sign, digits, one separator and an exponent into a
 * string in from_chars' form. For each comma it decides, by the Comma mode, whether it groups
 * thousands, ends the number or is the decimal separator. from_chars then gives the value. A
 * result out of range becomes signed infinity or signed zero, chosen from DecimalMagnitude.
 */
#include "model/LeadingNumber.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace polvane {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::size_t DigitsAt(std::string_view text, std::size_t i)
{
    // Counts the run of digits starting at i; the count is 0 at or past the end.
    std::size_t count = 0;
    while (i + count < text.size() && IsDigit(text[i + count]))
        ++count;
    return count;
}

// Whether the digits from i go on in groups of three, each after a comma, up to a point:
// "1,234,567.5".
bool GroupsOfThousandsBeforePoint(std::string_view text, std::size_t i)
{
    i += DigitsAt(text, i);
    bool grouped = false;
    while (i < text.size() && text[i] == ',') {
        const std::size_t group = DigitsAt(text, i + 1);
        if (group != 3)
            return false;
        i += 1 + group;
        grouped = true;
    }
    // At least one group is needed, and the groups must end at a point: "1,234" and "1,23.5" give
    // false.
    return grouped && i < text.size() && text[i] == '.';
}

// The power of ten of the number's first significant digit, roughly: enough to tell an
// overflow from an underflow. The number is in from_chars' form.
long long DecimalMagnitude(std::string_view number)
{
    // The sign is skipped, since only the size matters here.
    std::size_t i = !number.empty() && number[0] == '-' ? 1 : 0;
    long long integerDigits = 0;
    bool significant = false;
    for (; i < number.size() && IsDigit(number[i]); ++i) {
        // Integer digits count from the first nonzero one: "00123" gives 3.
        significant = significant || number[i] != '0';
        if (significant)
            ++integerDigits;
    }
    long long magnitude = integerDigits;
    if (i < number.size() && number[i] == '.') {
        ++i;
        long long zeros = 0;
        for (; i < number.size() && number[i] == '0'; ++i)
            ++zeros;
        // With no significant integer digit, the leading fraction zeros set the magnitude: "0.001"
        // gives -2. "1e400" gives 1 + 400 = 401.
        if (!significant)
            magnitude = -zeros;
        i += DigitsAt(number, i);
    }
    if (i < number.size() && number[i] == 'e') {
        ++i;
        const bool negative = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '+' || number[i] == '-'))
            ++i;
        long long exponent = 0;
        for (; i < number.size() && IsDigit(number[i]); ++i) {
            // The exponent stops growing beyond a billion, so a very long run of exponent digits
            // cannot overflow.
            if (exponent < 1'000'000'000)
                exponent = exponent * 10 + (number[i] - '0');
        }
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude;
}

} // namespace

std::optional<LeadingNumber> LeadingNumber::Find(std::string_view text, Comma comma, Blanks blanks)
{
    std::size_t i = 0;
    // Only spaces and tabs are skipped.
    if (blanks == Blanks::Skip) {
        while (i < text.size() && IsBlank(text[i]))
            ++i;
    }
    // The begin position is taken after the blanks, at the sign or the first digit.
    const std::size_t begin = i;
    // The number as from_chars reads it: no plus sign, no thousands separators, a point.
    std::string number;
    // A plus sign is dropped because from_chars does not accept one.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            number += '-';
        ++i;
    }
    // Computed once from the first digit, this decides every comma in Decimal mode: "1,234.5"
    // reads as 1234.5, but "1,234" reads as 1.234.
    const bool groupedBeforePoint =
        comma == Comma::Decimal && i < text.size() && IsDigit(text[i]) && GroupsOfThousandsBeforePoint(text, i);
    std::size_t digits = 0;
    bool decimals = false;
    while (i < text.size()) {
        const char c = text[i];
        if (IsDigit(c)) {
            number += c;
            ++digits;
            ++i;
            continue;
        }
        // A point is always the decimal separator.
        if (c == '.') {
            decimals = true;
            break;
        }
        if (c != ',' || comma == Comma::Ends)
            break;
        const bool afterDigit = digits > 0 && IsDigit(text[i - 1]);
        // In modes other than Decimal and Ends, a comma after a digit and before exactly three
        // digits groups thousands: "1,234" is 1234, while "1,5" and "1,2345" are decimals. A comma
        // with no digit before it, as in ",5", starts the fraction.
        const bool thousands = afterDigit && (comma == Comma::Decimal ? groupedBeforePoint : DigitsAt(text, i + 1) == 3);
        if (!thousands) {
            decimals = true;
            break;
        }
        ++i;
    }
    if (decimals) {
        // The separator is part of the match even with no digits after it, so "5." ends after the
        // point.
        ++i; // the separator
        number += '.';
        const std::size_t count = DigitsAt(text, i);
        number.append(text.substr(i, count));
        digits += count;
        i += count;
    }
    // A lone sign or point is not a number.
    if (digits == 0)
        return std::nullopt;
    // An exponent is taken only when a digit follows the e and its optional sign; otherwise, as in
    // "2e+", the match ends before the e.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t k = i + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-'))
            ++k;
        const std::size_t count = DigitsAt(text, k);
        if (count > 0) {
            number += 'e';
            number.append(text.substr(i + 1, k + count - (i + 1)));
            i = k + count;
        }
    }

    LeadingNumber found;
    found.begin_ = begin;
    found.end_ = i;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), found.value_);
    (void)end;
    // "1e400" gives infinity and "-1e-400" gives -0.0, with outOfRange_ set in both cases.
    if (ec == std::errc::result_out_of_range) {
        found.outOfRange_ = true;
        found.value_ = DecimalMagnitude(number) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        if (number[0] == '-')
            found.value_ = -found.value_;
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    return found;
}

} // namespace polvane
