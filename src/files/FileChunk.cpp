/*
 * Reads and writes one record line of a text file: a type tag, a blank, the name, blanks, then the
 * value. A FileChunk holds a valid name and a value that is a double, a 32-bit integer, a single
 * or a string. Convert is where a value takes a type: the constructor, SetDataType and SetValue
 * all go through it, so a string given for a numeric type is parsed and a bad one throws.
 * WriteRawData lines the value up at a column and escapes text. ReadRawData parses a line back,
 * also accepting the "(adb)" and "(asn)" tags, and turns any value error into a FileFormatError.
 */
#include "files/FileChunk.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "files/FileFormatError.h"
#include "model/Format.h"
#include "model/LeadingNumber.h"

namespace polvane {

namespace {

// Indexed by the type code in TagOf, so their order follows the codes from kDouble to kString;
// KnownType relies on those codes being contiguous.
constexpr std::string_view kTags[] = {"(dbl)", "(int)", "(sng)", "(str)"};

bool KnownType(int type) { return type >= FileChunk::kDouble && type <= FileChunk::kString; }

// A piece of the offending text for a message, so that a huge value does not make a huge one.
std::string Quoted(std::string_view text)
{
    // A text over 40 bytes keeps its first 40 followed by "...".
    constexpr std::size_t kShown = 40;
    if (text.size() <= kShown)
        return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, kShown)) + "...\"";
}

// ---- Writing numbers ------------------------------------------------------------------

// The shortest text that reads back as the same value, with a decimal point and at least one
// decimal; an exponent only far from the magnitudes a venue holds.
template <typename T>
std::string NumberText(T value)
{
    char buffer[128];
    std::to_chars_result result{};
    const T magnitude = std::fabs(value);
    // Infinities and NaN take to_chars' plain form and get no ".0" added.
    if (!std::isfinite(value))
        result = std::to_chars(buffer, buffer + sizeof buffer, value);
    else if (magnitude == 0 || (magnitude >= T(1e-5) && magnitude < T(1e16)))
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    else
        result = std::to_chars(buffer, buffer + sizeof buffer, value,
                               std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    // Fixed output of a whole value has no point: 3 prints "3" and becomes "3.0". Scientific
    // output such as "1e+20" already holds an 'e' and is left as it is.
    if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

// ---- Reading numbers ------------------------------------------------------------------

// Drops one leading "+", which from_chars does not take.
std::string_view WithoutPlus(std::string_view text)
{
    // Only a plus followed by something other than a sign is dropped. "+5" reads as 5, but "+-5",
    // "++5" and a lone "+" keep the plus and so fail to parse.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    return text;
}

std::string_view TrimBlanks(std::string_view text)
{
    // Only spaces are trimmed, not tabs. Text of nothing but blanks gives an empty view.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

template <typename T>
const char* TypeWords()
{
    return std::is_same_v<T, float> ? "a single" : "a double";
}

// The whole text as a number, point as decimal separator. With `decimalComma`, a text with
// one comma and no point also reads with the comma as separator: files that older versions
// wrote under a locale whose separator is a comma look like that.
template <typename T>
T ParseReal(std::string_view text, bool decimalComma)
{
    const std::string_view s = WithoutPlus(text);
    T value{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Out of range only counts when the whole text was consumed. "1e999" is reported as out of
    // range, but "1e999x" falls through and is reported as not a number.
    if (ec == std::errc::result_out_of_range && end == s.data() + s.size())
        throw std::out_of_range(Quoted(text) + " is out of range for " + TypeWords<T>());
    if (ec == std::errc() && end == s.data() + s.size())
        return value;
    // "3,5" becomes "3.5" and reads as 3.5. "1,234,5" has two commas and "1.5,2" holds a point, so
    // neither is converted. The retry passes false, so at most one conversion happens.
    if (decimalComma && s.find('.') == std::string_view::npos) {
        const auto comma = s.find(',');
        if (comma != std::string_view::npos && s.find(',', comma + 1) == std::string_view::npos) {
            std::string pointed(s);
            pointed[comma] = '.';
            return ParseReal<T>(pointed, false);
        }
    }
    throw std::invalid_argument(Quoted(text) + " is not a number");
}

std::int32_t RoundToInteger(double value)
{
    if (std::isnan(value))
        throw std::invalid_argument("NaN is not a whole number");
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range test is written
    // negated so that an infinity fails it too.
    const double whole = Format::RoundHalfEven(value);
    if (!(whole >= std::numeric_limits<std::int32_t>::min() &&
          whole <= std::numeric_limits<std::int32_t>::max())) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        throw std::out_of_range(std::string(buffer, result.ptr) +
                                " is out of range for a 32-bit integer");
    }
    return static_cast<std::int32_t>(whole);
}

// A whole number exactly; any other number rounded to the nearest, halves to even.
std::int32_t ParseInteger(std::string_view text)
{
    // A text like "2.5" stops from_chars before its end, so it is read as a double and rounded to
    // 2. An empty text skips the integer branch and fails in ParseReal as not a number.
    const std::string_view s = WithoutPlus(text);
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (end == s.data() + s.size() && !s.empty()) {
        if (ec == std::errc())
            return value;
        if (ec == std::errc::result_out_of_range)
            throw std::out_of_range(Quoted(text) + " is out of range for a 32-bit integer");
    }
    try {
        return RoundToInteger(ParseReal<double>(text, false));
    } catch (const std::out_of_range&) {
        // Replaces RoundToInteger's message, which shows the double, with one that quotes the text
        // as written.
        throw std::out_of_range(Quoted(text) + " is out of range for a 32-bit integer");
    }
}

float ToSingle(double value)
{
    // Only finite values beyond float's range throw. Infinities and NaN pass through the cast
    // unchanged.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        throw std::out_of_range(std::string(buffer, result.ptr) +
                                " is out of range for a single");
    }
    return static_cast<float>(value);
}

// The number that the text begins with, 0 when it begins with none: the reading of the
// "(adb)" and "(asn)" tags. The text is already trimmed of blanks; a comma ends the number.
double ReadLeadingNumber(std::string_view text)
{
    const auto number =
        LeadingNumber::Find(text, LeadingNumber::Comma::Ends, LeadingNumber::Blanks::None);
    if (!number)
        return 0.0;
    if (number->OutOfRange())
        throw std::out_of_range(Quoted(text) + " is out of range for a double");
    return number->Value();
}

} // namespace

// The name is checked before the value is converted, so a bad name throws even when the value
// would convert.
FileChunk::FileChunk(Type type, std::string name, const Value& value)
{
    SetName(std::move(name));
    value_ = Convert(value, type);
}

void FileChunk::SetDataType(Type type) { value_ = Convert(value_, type); }

void FileChunk::SetName(std::string name)
{
    if (!IsValidName(name))
        throw std::invalid_argument("A record name must be non-empty, without blanks or line "
                                    "breaks: " + Quoted(name));
    name_ = std::move(name);
}

void FileChunk::SetValue(const Value& value) { value_ = Convert(value, DataType()); }

FileChunk::Value FileChunk::Convert(const Value& value, Type type)
{
    if (!KnownType(type))
        throw std::invalid_argument("Unknown data type code " + std::to_string(int{type}));
    // A string is trimmed of blanks before parsing to a number. A string kept as a string keeps
    // its blanks untouched.
    return std::visit(
        [type](const auto& v) -> Value {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) {
                const std::string_view text = TrimBlanks(v);
                switch (type) {
                case kDouble: return ParseReal<double>(text, false);
                case kInteger: return ParseInteger(text);
                case kSingle: return ParseReal<float>(text, false);
                default: return v;
                }
            } else {
                switch (type) {
                // Integer and single widen exactly to double. A double or single going to integer
                // is rounded half to even and range-checked.
                case kDouble: return static_cast<double>(v);
                case kInteger:
                    if constexpr (std::is_same_v<V, std::int32_t>)
                        return v;
                    else
                        return RoundToInteger(static_cast<double>(v));
                case kSingle:
                    if constexpr (std::is_same_v<V, double>)
                        return ToSingle(v);
                    else
                        return static_cast<float>(v);
                default: {
                    if constexpr (std::is_same_v<V, std::int32_t>) {
                        return std::to_string(v);
                    } else {
                        // Numbers become text in to_chars' shortest form with no ".0" added. This
                        // differs from NumberText, which only WriteRawData uses.
                        char buffer[64];
                        const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
                        return std::string(buffer, result.ptr);
                    }
                }
                }
            }
        },
        value);
}

bool FileChunk::IsValidName(std::string_view name)
{
    return !name.empty() && name.find_first_of(" \r\n") == std::string_view::npos;
}

std::string_view FileChunk::TagOf(Type type)
{
    if (!KnownType(type))
        throw std::invalid_argument("Unknown data type code " + std::to_string(int{type}));
    return kTags[type];
}

std::size_t FileChunk::TextColumns(std::string_view text)
{
    // Counts UTF-8 code points by skipping continuation bytes, so a two-byte "é" counts as one
    // column when lining values up.
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) // not a continuation byte
            ++count;
    return count;
}

std::string FileChunk::WriteRawData(std::size_t valueColumn) const
{
    if (!IsValidName(name_))
        throw std::invalid_argument("A record without a valid name cannot be written");
    std::string valueText;
    switch (DataType()) {
    case kDouble: valueText = NumberText(std::get<double>(value_)); break;
    case kInteger: valueText = std::to_string(std::get<std::int32_t>(value_)); break;
    case kSingle: valueText = NumberText(std::get<float>(value_)); break;
    case kString: valueText = EscapeText(std::get<std::string>(value_)); break;
    }
    std::string line(TagOf(DataType()));
    line += ' ';
    line += name_;
    // Columns are 1-based. "(dbl) Gain" is 10 columns, so the value would go at column 11; with
    // valueColumn 20, nine blanks are added and the value starts at column 20. A line already at
    // or past that column still gets one blank, so the value stays separated.
    const std::size_t column = 1 + TextColumns(line); // where the next character goes
    line.append(valueColumn > column ? valueColumn - column : 1, ' ');
    // The limit is checked in bytes, not columns, and only after the padding is added.
    if (line.size() + valueText.size() > kMaxLineLength)
        throw std::length_error("The value of " + name_ + " is too long to be saved (" +
                                std::to_string(valueText.size()) + " bytes)");
    line += valueText;
    return line;
}

std::optional<FileChunk> FileChunk::ReadRawData(std::string_view line)
{
    // Empty lines and comment lines give no record rather than an error.
    if (line.empty() || line[0] == '#')
        return std::nullopt;
    const auto fail = [](std::string reason) { return FileFormatError({}, 0, std::move(reason)); };
    // The name runs from the first blank to the second. Everything after the second blank is the
    // value, so a value may hold blanks. With two blanks after the tag the name is empty and is
    // refused below.
    const auto first = line.find(' ');
    const auto second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    const std::string_view tag = line.substr(0, first);
    // An empty text may have lost its blanks to an editor that strips them at line ends.
    if (first == std::string_view::npos || (second == std::string_view::npos && tag != "(str)"))
        throw fail("expected a type tag, a name and a value, separated by blanks");
    // When there is no second blank, the length wraps to a huge number and substr clamps it to the
    // rest of the line. This only happens for "(str)", whose value is then empty.
    const std::string_view name = line.substr(first + 1, second - first - 1);
    const std::string_view text =
        second == std::string_view::npos ? std::string_view() : TrimBlanks(line.substr(second + 1));
    enum class Reader { Double, LeadingDouble, Integer, Single, LeadingSingle, String };
    Reader reader;
    if (tag == "(dbl)")
        reader = Reader::Double;
    else if (tag == "(adb)")
        reader = Reader::LeadingDouble;
    else if (tag == "(int)")
        reader = Reader::Integer;
    else if (tag == "(sng)")
        reader = Reader::Single;
    else if (tag == "(asn)")
        reader = Reader::LeadingSingle;
    else if (tag == "(str)")
        reader = Reader::String;
    else
        throw fail("unknown type tag " + Quoted(tag));
    if (name.empty())
        throw fail("the record has no name");
    // A lone CR inside a line would make a name that no save could write back.
    if (!IsValidName(name))
        throw fail("the record name " + Quoted(name) + " holds a line break");

    FileChunk chunk;
    // The name is set directly rather than through SetName, so a bad name surfaces as a
    // FileFormatError from the checks above instead of an invalid_argument.
    chunk.name_ = std::string(name);
    try {
        switch (reader) {
        case Reader::Double: chunk.value_ = ParseReal<double>(text, true); break;
        case Reader::LeadingDouble: chunk.value_ = ReadLeadingNumber(text); break;
        case Reader::Integer: chunk.value_ = ParseInteger(text); break;
        case Reader::Single: chunk.value_ = ParseReal<float>(text, true); break;
        // The leading number is read as a double, so a value beyond a single's range is refused
        // here rather than silently becoming infinity.
        case Reader::LeadingSingle: chunk.value_ = ToSingle(ReadLeadingNumber(text)); break;
        case Reader::String: chunk.value_ = UnescapeText(text); break;
        }
    } catch (const std::logic_error& e) { // invalid_argument and out_of_range
        throw fail("the value of " + Quoted(chunk.name_) + ": " + e.what());
    }
    return chunk;
}

std::string FileChunk::EscapeText(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8 + 4);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        // Only blanks at either end are escaped, because TrimBlanks on reading would otherwise
        // strip them: " a b " is written as "\sa b\s".
        case ' ':
            if (i == 0 || i + 1 == text.size())
                out += "\\s";
            else
                out += ' ';
            break;
        default: out += c;
        }
    }
    return out;
}

std::string FileChunk::UnescapeText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A backslash as the last character has nothing to pair with and is kept as it is.
        if (c == '\\' && i + 1 < text.size()) {
            const char next = text[i + 1];
            // '\0' marks "no escape here". The backslash is then copied, and the following
            // character is handled on its own in the next pass.
            const char replacement = next == '\\' ? '\\'
                                   : next == 'r'  ? '\r'
                                   : next == 'n'  ? '\n'
                                   // Only written for a blank at either end; elsewhere,
                                   // as in "C:\\sounds", it is a backslash and an s.
                                   : next == 's' && (i == 0 || i + 2 == text.size()) ? ' '
                                                  : '\0';
            if (replacement != '\0') {
                out += replacement;
                ++i;
                continue;
            }
        }
        out += c; // any other backslash stands for itself
    }
    return out;
}

} // namespace polvane
