/*
 * Turns numbers, units, brands, fonts and paths into display text, and bounds, rounds and snaps
 * values. Every number goes through ShortestDecimal, RoundToDigits and Render. The shortest
 * round-tripping fixed text is split into digits, rounded in decimal, then padded or stripped of
 * zeros and joined again. FormatNumber pads to an exact count of decimals, while ShortestText
 * keeps seven significant digits and drops trailing zeros. The unit helpers only append a label,
 * except FormatSmallMeasurement, which scales by 100 or 12.
 */
#include "model/Format.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "model/ProductTables.h"
#include "model/Units.h"

namespace polvane {

namespace {

const std::string kTradeMark = "\xE2\x84\xA2"; // U+2122
const std::string kDegreeSign = "\xC2\xB0";    // U+00B0

bool Metric(UnitsCode units) { return units == UnitsCode::Metric; }

// A decimal number as its digits: `digits` holds every digit, the first `intDigits` of them
// before the point.
struct Decimal {
    bool negative = false;
    std::string digits;
    int intDigits = 0;
};

// The shortest text that reads back as the value, in fixed notation, taken apart. This is
// the decimal value the user sees, so rounding it (and not the binary value, which lies a
// little off most decimals) keeps halves such as 2.675 rounding up.
template <typename T>
Decimal ShortestDecimal(T value)
{
    char buffer[400]; // the longest fixed text of a double has 326 characters
    // With a format but no precision, to_chars writes the shortest text that parses back to the
    // same value, so 2.675 gives "2.675" rather than the binary expansion.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::fixed);
    Decimal d;
    const char* p = buffer;
    if (p != result.ptr && *p == '-') {
        d.negative = true;
        ++p;
    }
    // The point is recorded as the count of digits before it: "12.5" gives digits "125" and
    // intDigits 2.
    for (; p != result.ptr; ++p) {
        if (*p == '.')
            d.intDigits = static_cast<int>(d.digits.size());
        else
            d.digits.push_back(*p);
    }
    // No point means every digit is whole: "125" gives intDigits 3.
    if (d.intDigits == 0)
        d.intDigits = static_cast<int>(d.digits.size());
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero on the first digit dropped.
void RoundToDigits(Decimal& d, int keep)
{
    if (keep < 0 || static_cast<int>(d.digits.size()) <= keep)
        return;
    // Only the first dropped digit decides: "2675" kept to 3 sees '5', so it rounds up to "268".
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (!up)
        return;
    // Carries leftwards, turning each '9' into '0' until a digit can be raised.
    int i = keep - 1;
    for (; i >= 0; --i) {
        char& c = d.digits[static_cast<std::size_t>(i)];
        if (c == '9') {
            c = '0';
        } else {
            ++c;
            break;
        }
    }
    if (i < 0) { // carried past the first digit: 9.96 -> 10.0
        d.digits.insert(d.digits.begin(), '1');
        ++d.intDigits;
    }
}

bool AllZero(const Decimal& d) { return d.digits.find_first_not_of('0') == std::string::npos; }

std::string Render(const Decimal& d, bool stripTrailingZeros)
{
    std::string whole = d.digits.substr(0, static_cast<std::size_t>(d.intDigits));
    std::string fraction = d.digits.substr(static_cast<std::size_t>(d.intDigits));
    if (stripTrailingZeros) {
        const auto last = fraction.find_last_not_of('0');
        // A fraction of only zeros becomes empty, so no point is written at all.
        fraction.erase(last == std::string::npos ? 0 : last + 1);
    }
    // No leading zeros but the one before the point.
    const auto first = whole.find_first_not_of('0');
    whole = first == std::string::npos ? "0" : whole.substr(first);
    std::string out;
    // -0.004 with two decimals rounds to digits "000", so it renders "0.00" without a minus.
    if (d.negative && !AllZero(d))
        out += '-';
    out += whole;
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    return out;
}

template <typename T>
std::string NonFiniteText(T value)
{
    if (std::isnan(value))
        return "nan";
    return value < 0 ? "-inf" : "inf";
}

template <typename T>
std::string FixedText(T value, int decimals)
{
    // NaN and infinities are given as words before they reach to_chars.
    if (!std::isfinite(value))
        return NonFiniteText(value);
    if (decimals < 0)
        decimals = 0;
    Decimal d = ShortestDecimal(value);
    // Keeps every whole digit plus `decimals` fraction digits.
    RoundToDigits(d, d.intDigits + decimals);
    // After rounding the size is at most the target, so this only pads: 12.5 with two decimals
    // becomes "1250", then "12.50".
    d.digits.resize(static_cast<std::size_t>(d.intDigits + decimals), '0');
    return Render(d, false);
}

} // namespace

std::string Format::FormatNumber(double value, int decimals) { return FixedText(value, decimals); }
std::string Format::FormatNumber(float value, int decimals) { return FixedText(value, decimals); }

std::string Format::ShortestText(float value)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    Decimal d = ShortestDecimal(value);
    // Leading zeros do not count as significant, so 0.000123f still keeps seven real digits.
    const auto firstSignificant = d.digits.find_first_not_of('0');
    // An all-zero value such as 0.0f has no significant digit and skips rounding. For 1.0f / 3,
    // "0.33333334" keeps 8 digits, "03333333", and gives "0.3333333".
    if (firstSignificant != std::string::npos)
        RoundToDigits(d, static_cast<int>(firstSignificant) + 7);
    // Digits dropped from the whole part stand as zeros.
    if (static_cast<int>(d.digits.size()) < d.intDigits)
        d.digits.resize(static_cast<std::size_t>(d.intDigits), '0');
    // 123456789.0f reads as "123456790", rounds to "1234568", is padded back to nine whole digits
    // and renders "123456800".
    return Render(d, true);
}

std::string Format::FormatBrand(BrandCode brand)
{
    switch (brand) {
    case BrandCode::TarvicKv9: return "TARVIC" + kTradeMark + " KV9";
    case BrandCode::TarvicKv7: return "TARVIC" + kTradeMark + " KV7";
    case BrandCode::TarvicKv4: return "TARVIC" + kTradeMark + " KV4";
    case BrandCode::DeVelt: return "DE.VELT" + kTradeMark;
    case BrandCode::RSarn: break;
    }
    // Any other code, like R.SARN's own.
    return "R.SARN" + kTradeMark;
}

std::string Format::FormatCellType(int type)
{
    const CellTypeInfo* info = ProductTables::CellType(type);
    // An index that the tables do not know gives a null entry and, from that, empty text.
    return info ? std::string(info->modelName) : std::string();
}

// Uses the double overload of FormatNumber.
std::string Format::FormatDegrees(double degrees) { return FormatNumber(degrees, 1) + kDegreeSign; }

std::string Format::FormatMeasurement(float length, UnitsCode units)
{
    return FormatNumber(length, 2) + (Metric(units) ? " m" : " ft");
}

std::string Format::FormatSmallMeasurement(float length, UnitsCode units)
{
    // The venue length is scaled in float before formatting: 0.5 m gives "50.00 cm" and 0.5 ft
    // gives "6.00 in".
    if (Metric(units))
        return FormatNumber(length * 100.0f, 2) + " cm";
    return FormatNumber(length * 12.0f, 2) + " in";
}

std::string Format::FormatWeight(float weight, UnitsCode units)
{
    return FormatNumber(weight, 1) + (Metric(units) ? " kg" : " lbs");
}

std::string Format::FormatAttentuation(float dB) { return FormatNumber(dB, 1) + " dB"; }

std::string Format::FormatSPL(float dB) { return FormatNumber(dB, 2) + " dB"; }

// Below 1000 Hz the text is ShortestText, with no padding. From 1000 up to 10000 Hz it has two
// decimals in kHz, and above that one: 1250 gives "1.25 kHz" and 12500 gives "12.5 kHz". A NaN
// fails both comparisons and ends as "nan kHz".
std::string Format::FormatFrequency(float hertz)
{
    if (hertz < 1000.0f)
        return ShortestText(hertz) + " Hz";
    const float kilohertz = hertz / 1000.0f;
    if (hertz < 10000.0f)
        return FormatNumber(kilohertz, 2) + " kHz";
    return FormatNumber(kilohertz, 1) + " kHz";
}

std::string Format::FormatPinning(std::optional<int> hole)
{
    if (!hole || *hole < 0)
        return kNoHole;
    return "Hole " + std::to_string(*hole);
}

std::string Format::FormatFont(std::string_view name, float size, bool bold, bool italic)
{
    std::string out(name);
    out += ", ";
    // The size goes through ShortestText, so 10.0f gives "10pt" and 10.5f gives "10.5pt".
    out += ShortestText(size);
    out += "pt";
    if (bold)
        out += ", Bold";
    if (italic)
        out += ", Italic";
    return out;
}

float Format::BoundSingle(float x, float low, float high)
{
    // A NaN fails both this comparison and the next, which is why it comes out as high.
    if (x < low)
        return low;
    return x <= high ? x : high;
}

float Format::BoundDistance(float x, UnitsCode units)
{
    return Metric(units) ? BoundSingle(x, -182.88f, 182.88f) : BoundSingle(x, -600.0f, 600.0f);
}

float Format::BoundLength(float x, UnitsCode units)
{
    return Metric(units) ? BoundSingle(x, 0.001f, 182.88f) : BoundSingle(x, 0.001f, 600.0f);
}

float Format::InterpolateValue(float a, float b, float t)
{
    const double bd = b;
    // t is promoted to double, so the whole expression is rounded to float only once.
    return static_cast<float>((static_cast<double>(a) - bd) * t + bd);
}

float Format::SnapTo(float x, float g)
{
    // The negated comparison also rejects a NaN grid size.
    if (!(g > 0.0f) || !std::isfinite(g) || !std::isfinite(x))
        return x;
    // In 64 bits, so that a multiple just beyond the range of a single can be told apart:
    // then the other one is the answer.
    const auto fits = [](double v) { return std::fabs(v) <= std::numeric_limits<float>::max(); };
    // Floor division gives the largest multiple not above x: x = 7, g = 5 gives 5.
    const double lowerValue = std::floor(static_cast<double>(x) / g) * g;
    if (!fits(lowerValue)) {
        const double upperValue = lowerValue + g;
        return fits(upperValue) ? static_cast<float>(upperValue) : x;
    }
    const float lower = static_cast<float>(lowerValue);
    // The upper multiple is built from the rounded float lower, so both candidates are compared as
    // the floats they will be returned as.
    const double upperValue = static_cast<double>(lower) + g;
    if (!fits(upperValue))
        return lower;
    const float upper = static_cast<float>(upperValue);
    // A tie keeps the lower one: x = 7.5, g = 5 gives distances 2.5 and 2.5, so the answer is 5.
    return upper - x >= x - lower ? lower : upper;
}

float Format::SPLECToPercent(float x)
{
    // x = 0 gives 1, and x = 20000 gives 1/6.
    return static_cast<float>(std::pow(6.0, -static_cast<double>(x) / 20000.0));
}

void Format::BubbleSort(std::vector<std::string>& texts)
{
    // std::string compares its bytes as unsigned char: an ordinal comparison.
    for (std::size_t last = texts.size(); last > 1; --last) {
        // A pass with no swap means the list is sorted, so the loop stops early. Each pass moves
        // the largest remaining text to position last - 1. Only strictly smaller texts are
        // swapped, so equal texts keep their order.
        bool swapped = false;
        for (std::size_t i = 1; i < last; ++i) {
            if (texts[i] < texts[i - 1]) {
                std::swap(texts[i - 1], texts[i]);
                swapped = true;
            }
        }
        if (!swapped)
            break;
    }
}

std::string Format::GetFileName(std::string_view path)
{
    // The last separator of either kind wins: "C:\a/b.txt" gives "b.txt", and a path ending in a
    // separator gives empty text.
    const auto cut = path.find_last_of("\\/");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string Format::GetFileTitle(std::string_view path)
{
    std::string name = GetFileName(path);
    // Only the file name is searched, so points in folders are ignored: "archive.tar.gz" gives
    // "archive.tar", and ".profile" gives empty text.
    const auto point = name.rfind('.');
    if (point != std::string::npos)
        name.erase(point);
    return name;
}

std::string Format::GetFileNameExtension(std::string_view path)
{
    const auto point = path.rfind('.');
    return point == std::string_view::npos ? std::string() : std::string(path.substr(point + 1));
}

double Format::RoundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    // The fraction is in [0, 1) even for negatives: -2.5 gives whole -3 and fraction 0.5, and
    // since -3 is odd the result is -2.
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    return whole;
}

int Format::WholeHalfEven(double value)
{
    const double whole = RoundHalfEven(value);
    // The negated range test also turns NaN and infinities, which RoundHalfEven returns unchanged,
    // into 0.
    if (!(whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(whole);
}

} // namespace polvane
