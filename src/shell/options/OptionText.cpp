/*
 * Reads and writes option texts. Switches compare the lower-cased text with "yes" or "no", and
 * each number reader starts from the same leading-number scan, then checks what follows the number
 * or whether it fits the target type.
 */
#include "shell/options/OptionText.h"

#include <cmath>
#include <limits>

#include "model/Format.h"
#include "model/LeadingNumber.h"

namespace polvane {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// In settings a comma is no part of a number.
std::optional<LeadingNumber> Find(std::string_view text)
{
    return LeadingNumber::Find(text, LeadingNumber::Comma::Ends, LeadingNumber::Blanks::Skip);
}

} // namespace

bool OptionText::ReadSwitch(std::string_view text, bool previous)
{
    const std::string lower = ToLower(text);
    if (lower == "yes")
        return true;
    if (lower == "no")
        return false;
    // Anything else, an empty text included, leaves the setting as it was.
    return previous;
}

bool OptionText::ReadStrictSwitch(std::string_view text) { return ToLower(text) == "yes"; }

double OptionText::LeadingNumber(std::string_view text)
{
    const auto number = Find(text);
    return number ? number->Value() : 0.0;
}

std::optional<double> OptionText::ParseNumber(std::string_view text)
{
    const auto number = Find(text);
    if (!number)
        return std::nullopt;
    // Only blanks and tabs may follow the number: "2.5 x" gives nothing, while "2.5 " gives 2.5.
    for (std::size_t i = number->End(); i < text.size(); ++i) {
        if (!IsBlank(text[i]))
            return std::nullopt;
    }
    return number->Value();
}

std::optional<int> OptionText::ReadWholeNumber(std::string_view text)
{
    // A text without a leading number reads as 0, not as nothing.
    const double whole = Format::RoundHalfEven(LeadingNumber(text));
    // The negated range test also rejects a NaN, which fails both comparisons.
    if (!(whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(whole);
}

std::optional<float> OptionText::ReadSingle(std::string_view text)
{
    const double value = LeadingNumber(text);
    // An infinity from an overlong number fails this test, so it gives nothing rather than a float
    // infinity.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(value);
}

std::string OptionText::NumberText(float value) { return Format::ShortestText(value); }

std::string OptionText::ToLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

} // namespace polvane
