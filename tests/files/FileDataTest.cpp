/*
 * Tests the text record format of FileData and FileChunk. Most tests build records with the Add
 * methods, render them with WriteString and read text back with ReadString, ReadFrom or ReadFile,
 * then check values bit for bit, the exact lines written, and what older or hand-written files
 * yield. Malformed input must raise FileFormatError naming the file, line and reason, and must
 * leave the object as it was. The disk tests work inside a ScratchFolder per test. They check that
 * saving replaces the target whole, follows symbolic links, keeps permissions and leaves no
 * temporary behind, whether it succeeds or fails.
 */
#include "files/FileData.h"

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <locale>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/BuildVersion.h"
#include "files/FileFormatError.h"
#include "support/ScratchFolder.h"
#include "support/TestFiles.h"

namespace polvane {
namespace {

namespace fs = std::filesystem;
using T = FileChunk::Type;

// Shorthand so round trips read as ReadBack(Written(data)); SaveAndLoad shows that WriteString
// gives the same text WriteFile puts on disk.
std::string Written(const FileData& data) { return data.WriteString(); }

// The name of the i-th record of a test: "D0", "D1"...
std::string Key(char letter, std::size_t i)
{
    // The index is appended in decimal, so 'D' and 12 give "D12": a single word without blanks,
    // which the Add methods require of a name.
    std::string key(1, letter);
    return key.append(std::to_string(i));
}

// Reads into a fresh object because ReadString appends to the records already held (see
// AppendsToTheRecordsHeld); a new FileData holds only the parsed records.
FileData ReadBack(const std::string& text)
{
    FileData data;
    data.ReadString(text);
    return data;
}

// The lines of a file as written, without their CR LF.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits only at CR LF, so a lone CR or LF stays inside its line. Counting the result
    // therefore shows whether any value was written with a raw CR LF.
    while (start < text.size()) {
        const auto end = text.find("\r\n", start);
        // Text left after the last CR LF fails the test, since every written line must end with
        // one.
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        if (end == std::string::npos)
            break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// ---- Round trips --------------------------------------------------------------------

TEST(FileDataRoundTrip, DoublesComeBackBitForBit)
{
    using L = std::numeric_limits<double>;
    // Covers signed zeros, subnormals, the largest and smallest normals, infinities, 1/3 and 0.1,
    // which have no short exact form, and close neighbours such as 1e16 beside the largest double
    // below it, or 1e-5 beside 9.9e-6.
    const double values[] = {0.0,         -0.0,        1e-7,       12.34,      1.3048,
                             22.0,        -22.5,       0.1,        1.0 / 3.0,  L::max(),
                             -L::max(),   L::min(),    L::denorm_min(), -L::denorm_min(),
                             1e16,        9.999999999999998e15, 123456789.123456789,
                             1e-5,        9.9e-6,      L::infinity(), -L::infinity(),
                             2.2250738585072009e-308};
    FileData data;
    for (std::size_t i = 0; i < std::size(values); ++i)
        data.AddDouble(Key('D', i), values[i]);
    const FileData back = ReadBack(Written(data));
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const auto v = back.FindDouble(Key('D', i));
        ASSERT_TRUE(v) << i;
        // Compares bit patterns rather than values: -0.0 == 0.0 would pass even if the sign were
        // lost.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*v), std::bit_cast<std::uint64_t>(values[i]))
            << values[i];
    }
}

TEST(FileDataRoundTrip, SinglesComeBackBitForBit)
{
    using L = std::numeric_limits<float>;
    // 16777217 cannot be held exactly in a float and becomes 16777216 on conversion; the test only
    // needs the stored float to come back unchanged.
    const float values[] = {0.0f,   -0.0f,        1e-7f,        12.34f,          1.3048f,
                            22.0f,  L::max(),     -L::max(),    L::min(),        L::denorm_min(),
                            0.1f,   100000.0f,    16777217.0f,  L::infinity(),   -L::infinity(),
                            1.0f / 3.0f};
    FileData data;
    for (std::size_t i = 0; i < std::size(values); ++i)
        data.AddSingle(Key('S', i), values[i]);
    const FileData back = ReadBack(Written(data));
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const auto v = back.FindSingle(Key('S', i));
        ASSERT_TRUE(v) << i;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*v), std::bit_cast<std::uint32_t>(values[i]))
            << values[i];
    }
}

TEST(FileDataRoundTrip, NaNStaysNaN)
{
    FileData data;
    data.AddDouble("D", std::numeric_limits<double>::quiet_NaN());
    data.AddSingle("S", std::numeric_limits<float>::quiet_NaN());
    const FileData back = ReadBack(Written(data));
    // NaN is checked with isnan, not by bits, so neither its payload nor its sign has to survive.
    EXPECT_TRUE(std::isnan(*back.FindDouble("D")));
    EXPECT_TRUE(std::isnan(*back.FindSingle("S")));
}

TEST(FileDataRoundTrip, Integers)
{
    // Both ends of the 32-bit range are included, so the sign and the most negative value must
    // survive writing and reading.
    const std::int32_t values[] = {0, 1, -1, 42, std::numeric_limits<std::int32_t>::max(),
                                   std::numeric_limits<std::int32_t>::min()};
    FileData data;
    for (std::size_t i = 0; i < std::size(values); ++i)
        data.AddInteger(Key('I', i), values[i]);
    const FileData back = ReadBack(Written(data));
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(back.FindInteger(Key('I', i)), values[i]);
}

TEST(FileDataRoundTrip, TextsComeBackExactly)
{
    // Probes escaping: backslashes before r, n and s, which the reader treats as escapes; raw CR
    // and LF; leading and trailing blanks, which the reader would otherwise trim; a leading '#',
    // an equals sign and a tag that must not be taken as syntax; and an embedded NUL, which needs
    // the explicit length 10.
    const std::string values[] = {
        "",
        "plain",
        "back\\slash",
        "ends with a backslash\\",
        "\\",
        "\\\\",
        "\\r and \\n as written characters",
        "\\s",
        "C:\\sounds",
        " \\s ",
        "\\s\\s",
        "CR\rLF\nCRLF\r\n",
        "\r\n\r\n",
        "  leading blanks",
        "trailing blanks  ",
        " ",
        "   ",
        " \\ ",
        "key=value=more",
        "=",
        "UTF-8: TARVIC\xE2\x84\xA2 12.5\xC2\xB0 \xE6\x97\xA5\xE6\x9C\xAC",
        "tab\tinside\t",
        "# not a comment",
        "(dbl) X 1",
        std::string("nul\0inside", 10),
    };
    FileData data;
    for (std::size_t i = 0; i < std::size(values); ++i)
        data.AddString(Key('T', i), values[i]);
    const std::string text = Written(data);
    // Every record stays on its own line.
    EXPECT_EQ(Lines(text).size(), std::size(values));
    const FileData back = ReadBack(text);
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(back.FindString(Key('T', i)), values[i]) << i;
}

// ---- What is written ------------------------------------------------------------------

TEST(FileDataWriting, NumbersHaveTheFewestDigitsAndAtLeastOneDecimal)
{
    // The expected forms show the rules. Integral values get ".0" (22 gives "22.0", 1e15 gives
    // sixteen digits then ".0"). 1e-5 stays in fixed form while 1e-7 takes a two-digit exponent,
    // and 1e300 is written "1e+300".
    const struct {
        double value;
        const char* text;
    } doubles[] = {{22, "22.0"},   {12.34, "12.34"},     {1.3048, "1.3048"}, {0, "0.0"},
                   {-0.0, "-0.0"}, {-3, "-3.0"},         {0.1, "0.1"},       {1e-5, "0.00001"},
                   {100000, "100000.0"}, {1e15, "1000000000000000.0"},       {1e-7, "1e-07"},
                   {1e300, "1e+300"}};
    for (const auto& c : doubles) {
        FileData data;
        data.AddDouble("X", c.value);
        EXPECT_EQ(Lines(Written(data)).at(0), std::string("(dbl) X ") + c.text) << c.value;
    }
    // A single is written with the digits of the float itself, so 12.34f gives "12.34" and not the
    // longer expansion of its double value.
    const struct {
        float value;
        const char* text;
    } singles[] = {{12.34f, "12.34"}, {1.3048f, "1.3048"}, {22, "22.0"}, {0.1f, "0.1"},
                   {100000.0f, "100000.0"}};
    for (const auto& c : singles) {
        FileData data;
        data.AddSingle("X", c.value);
        EXPECT_EQ(Lines(Written(data)).at(0), std::string("(sng) X ") + c.text) << c.value;
    }
}

TEST(FileDataWriting, ValuesLineUpOneBlankAfterTheLongestName)
{
    FileData data;
    data.AddInteger("A", 1);
    data.AddString("LONGEST_NAME", "x");
    data.AddDouble("MID_NAME", 2.5);
    data.AddString("E", "");
    // A name counts its characters, not its bytes.
    data.AddInteger("\xC3\x84\xC3\x84", 3);
    const auto lines = Lines(Written(data));
    ASSERT_EQ(lines.size(), 5u);
    // The longest name has 12 characters, so each value starts after a 12-character field and one
    // blank: "A" is followed by 12 - 1 + 1 = 12 blanks, and "MID_NAME" by 12 - 8 + 1 = 5.
    EXPECT_EQ(lines[0], "(int) A            1");
    EXPECT_EQ(lines[1], "(str) LONGEST_NAME x");
    EXPECT_EQ(lines[2], "(dbl) MID_NAME     2.5");
    // An empty text is still padded. The reader trims trailing blanks, so it reads back as empty,
    // as the last check shows.
    EXPECT_EQ(lines[3], "(str) E            ");
    // These four bytes count as two characters, so the name gets 12 - 2 + 1 = 11 blanks.
    EXPECT_EQ(lines[4], "(int) \xC3\x84\xC3\x84           3");
    EXPECT_EQ(ReadBack(Written(data)).FindString("E"), "");
}

// Every saved file names the program's version as the splash shows it: 2.4.0 is written
// "2.04 (Revision: 0)".
TEST(FileDataWriting, NewFilesWriteTheBuildsVersion)
{
    const std::string version = BuildVersion::Text();
    const std::size_t firstDot = version.find('.');
    const std::size_t secondDot = version.find('.', firstDot + 1);
    // The build's version text must have two dots; without them the substrings below would be
    // meaningless.
    ASSERT_NE(secondDot, std::string::npos) << version;
    // The minor part is padded to two digits, so "4" becomes "04" and "12" stays. Everything after
    // the second dot is the revision.
    std::string minor = version.substr(firstDot + 1, secondDot - firstDot - 1);
    if (minor.size() < 2)
        minor.insert(0, "0");
    const std::string expected = "# Created with program version " +
                                 version.substr(0, firstDot) + "." + minor +
                                 " (Revision: " + version.substr(secondDot + 1) + ")\r\n";
    FileData data;
    // Header text is set so that a header block is written; the expected line may stand anywhere
    // in the output.
    data.SetHeaderText({"Quessel Polvane Venue file"});
    EXPECT_NE(Written(data).find(expected), std::string::npos) << Written(data);
}

TEST(FileDataWriting, HeaderWithVersionLine)
{
    FileData data;
    data.SetHeaderText({"Quessel Polvane Venue file", "second\r\nthird"});
    // Overrides the build's version. Minor 4 is written "04" and the third part becomes the
    // revision, 15.
    data.SetProgramVersion({2, 4, 15});
    data.AddInteger("N", 7);
    // Lone "#" lines frame the header and each header line gets "# ". A header entry holding CR LF
    // becomes two lines, and a blank line separates header and records.
    EXPECT_EQ(Written(data), "#\r\n"
                             "# Quessel Polvane Venue file\r\n"
                             "# second\r\n"
                             "# third\r\n"
                             "# Created with program version 2.04 (Revision: 15)\r\n"
                             "#\r\n"
                             "\r\n"
                             "(int) N 7\r\n");
    data.SetProgramVersion({3, 12, 0});
    EXPECT_NE(Written(data).find("version 3.12 (Revision: 0)"), std::string::npos);
    // The header is skipped on reading.
    const FileData back = ReadBack(Written(data));
    EXPECT_EQ(back.RecordCount(), 1u);
    // Reading skips the header, so header lines are not restored; only the one record is read.
    EXPECT_TRUE(back.HeaderLines().empty());
}

TEST(FileDataWriting, WithoutHeaderTheFirstRecordComesFirst)
{
    FileData data;
    data.AddInteger("N", 7);
    EXPECT_EQ(Written(data), "(int) N 7\r\n");
}

TEST(FileDataWriting, AnEmptyObjectWritesAFileThatReadsBack)
{
    const FileData empty;
    const std::string text = Written(empty);
    // Even with no header and no records a lone "#" line is written. Otherwise the output would be
    // empty, and an empty file is refused on reading (see the "empty file" case below).
    EXPECT_EQ(text, "#\r\n");
    EXPECT_EQ(ReadBack(text).RecordCount(), 0u);
}

// A numeric punctuation with a decimal comma and a thousands point, as some users have.
struct CommaPunctuation : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Grouping "\3" puts a separator every three digits. A writer that followed this locale would
    // print 1234567 as "1.234.567" and 1.5 as "1,5".
    std::string do_grouping() const override { return "\3"; }
};

// Puts a decimal-comma locale in place for the C++ streams and, where one is installed, for
// the C library, and restores both.
class CommaLocale {
public:
    // The name setlocale returns is copied into a string at once, because later setlocale calls
    // may overwrite that buffer. globalBefore_ is default-constructed before the body runs, so it
    // captures the global C++ locale before it is replaced.
    CommaLocale() : before_(std::setlocale(LC_ALL, nullptr))
    {
        // The combined locale has no name, so making it global leaves the C library locale as it
        // is; LC_NUMERIC is set separately below.
        std::locale::global(std::locale(std::locale::classic(), new CommaPunctuation));
        // Uses the first decimal-comma locale that is installed. If none is, only the C++ streams
        // see a comma.
        for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
            if (std::setlocale(LC_NUMERIC, name))
                break;
    }
    ~CommaLocale()
    {
        // The C++ global locale is restored first and the C locale last, so the saved C locale
        // name is what remains in effect.
        std::locale::global(globalBefore_);
        std::setlocale(LC_ALL, before_.c_str());
    }

private:
    std::string before_;
    std::locale globalBefore_;
};

TEST(FileDataWriting, DoesNotDependOnTheLocale)
{
    std::string text;
    FileData back;
    {
        const CommaLocale comma;
        FileData data;
        data.AddDouble("D", 1.5);
        data.AddSingle("S", -2.25f);
        data.AddInteger("I", 1234567);
        text = Written(data);
        // The read also runs under the comma locale. "(dbl) OLD 12.3" checks that a point is still
        // accepted as the decimal separator there.
        back.ReadString(text + "(dbl) OLD 12.3\r\n");
    }
    // No comma and no thousands separator may appear, whatever locale was active while writing.
    EXPECT_EQ(text, "(dbl) D 1.5\r\n(sng) S -2.25\r\n(int) I 1234567\r\n");
    EXPECT_EQ(back.FindDouble("D"), 1.5);
    EXPECT_EQ(back.FindSingle("S"), -2.25f);
    EXPECT_EQ(back.FindInteger("I"), 1234567);
    EXPECT_EQ(back.FindDouble("OLD"), 12.3);
}

// ---- What is read -----------------------------------------------------------------------

TEST(FileDataReading, OlderFormsStillRead)
{
    // Each line covers a rule kept for older files: "(adb)" and "(asn)" tags, a decimal comma,
    // trailing units, integers written with a fraction, a leading plus, padded text and backslash
    // escapes.
    const FileData data = ReadBack("#\r\n# Some header\r\n#\r\n\r\n"
                                   "(dbl) ONE_DECIMAL      12.3\r\n"
                                   "(sng) SINGLE           1.3\r\n"
                                   "(dbl) COMMA            12,5\r\n"
                                   "(adb) LEADING          12.5 ft\r\n"
                                   "(adb) NO_NUMBER        ft\r\n"
                                   "(asn) LEADING_SINGLE   -0.25e1xyz\r\n"
                                   "(int) ROUND_EVEN_DOWN  2.5\r\n"
                                   "(int) ROUND_EVEN_UP    3.5\r\n"
                                   "(int) ROUND_NEGATIVE   -2.5\r\n"
                                   "(int) PLUS             +12\r\n"
                                   "(str) TRIMMED            some text   \r\n"
                                   "(str) ESCAPED          a\\\\b\\rc\\nd\r\n"
                                   "(str) OTHER_BACKSLASH  C:\\temp\\x\r\n"
                                   "(str) LONE_BACKSLASH   end\\\r\n"
                                   "(str) EMPTY\x20\r\n");
    EXPECT_EQ(data.FindDouble("ONE_DECIMAL"), 12.3);
    EXPECT_EQ(data.FindSingle("SINGLE"), 1.3f);
    // In a "(dbl)" line from a file a decimal comma is accepted, so "12,5" reads as 12.5. AddValue
    // refuses the same text (see RefusedValuesAddNothing).
    EXPECT_EQ(data.FindDouble("COMMA"), 12.5);
    // "(adb)" keeps the leading number and drops what follows, such as " ft"; a value with no
    // leading number reads as 0.
    EXPECT_EQ(data.FindDouble("LEADING"), 12.5);
    EXPECT_EQ(data.FindDouble("NO_NUMBER"), 0.0);
    EXPECT_EQ(data.FindSingle("LEADING_SINGLE"), -2.5f);
    // Integers written with a fraction round half to even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives
    // -2.
    EXPECT_EQ(data.FindInteger("ROUND_EVEN_DOWN"), 2);
    EXPECT_EQ(data.FindInteger("ROUND_EVEN_UP"), 4);
    EXPECT_EQ(data.FindInteger("ROUND_NEGATIVE"), -2);
    EXPECT_EQ(data.FindInteger("PLUS"), 12);
    // Texts lose leading and trailing blanks. Of the backslash pairs here only "\\\\", "\\r" and
    // "\\n" are escapes; "\\t" and "\\x" and a final lone backslash stay as written.
    EXPECT_EQ(data.FindString("TRIMMED"), "some text");
    EXPECT_EQ(data.FindString("ESCAPED"), "a\\b\rc\nd");
    EXPECT_EQ(data.FindString("OTHER_BACKSLASH"), "C:\\temp\\x");
    EXPECT_EQ(data.FindString("LONE_BACKSLASH"), "end\\");
    EXPECT_EQ(data.FindString("EMPTY"), "");
    // "(adb)" and "(asn)" records are doubles and singles.
    EXPECT_EQ(data.Find(T::kDouble, "LEADING")->DataType(), T::kDouble);
    EXPECT_EQ(data.Find(T::kSingle, "LEADING_SINGLE")->DataType(), T::kSingle);
}

// The leading number of an "(adb)" or "(asn)" value is read as files always were: a point is
// the decimal separator and a comma ends the number, whatever the user's locale; the number
// must begin the value.
TEST(FileDataReading, OlderLeadingNumbersKeepTheirReading)
{
    struct Case {
        const char* value;
        double number;
    };
    // Worked cases: "1,800 ft" stops at the comma and gives 1, while "1.800" gives 1.8. A leading
    // tab or "+-" leaves no number and gives 0, and "1e" drops the incomplete exponent and gives
    // 1.
    for (const Case& c : {Case{"1,800 ft", 1}, Case{"12,5", 12}, Case{".5", 0.5}, Case{"+2.5e1", 25},
                          Case{"-.25", -0.25}, Case{"\t5", 0}, Case{"+-5", 0}, Case{"1e", 1}, Case{"1.800", 1.8},
                          Case{"-0", -0.0}}) {
        const std::string value = c.value;
        const FileData data = ReadBack("(adb) A " + value + "\r\n(asn) B " + value + "\r\n");
        EXPECT_EQ(data.FindDouble("A"), c.number) << c.value;
        // The single is compared with the same number converted to float.
        EXPECT_EQ(data.FindSingle("B"), static_cast<float>(c.number)) << c.value;
    }
}

TEST(FileDataReading, LineEndingsAndByteOrderMark)
{
    // LF alone is accepted as a line end.
    const FileData lf = ReadBack("(int) A 1\n(int) B 2\n");
    EXPECT_EQ(lf.FindInteger("B"), 2);
    // A UTF-8 byte order mark before the first tag is skipped.
    const FileData bom = ReadBack("\xEF\xBB\xBF(int) A 1\r\n");
    EXPECT_EQ(bom.FindInteger("A"), 1);
}

TEST(FileDataReading, AppendsToTheRecordsHeld)
{
    FileData data;
    data.AddInteger("A", 1);
    // The new records follow the one already held. A lookup returns the first record with the name
    // and type, so the earlier A with 1 wins.
    data.ReadString("(int) A 2\r\n(int) B 3\r\n");
    ASSERT_EQ(data.RecordCount(), 3u);
    EXPECT_EQ(data.FindInteger("A"), 1); // the first of two with the same name and type
    EXPECT_EQ(data.FindInteger("B"), 3);
}

struct MalformedCase {
    const char* what;
    std::string text;
    std::size_t line; // 0: belongs to no line
    // Only a fragment the reason must contain, not the whole message.
    const char* reasonHas;
};

class FileDataMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(FileDataMalformed, FailsClearlyAndLeavesTheObjectAsItWas)
{
    const MalformedCase& c = GetParam();
    FileData data;
    // A header and a record are set first, so an unchanged WriteString output shows that a failed
    // read neither added records nor altered the header.
    data.SetHeaderText({"kept"});
    data.AddDouble("BEFORE", 1.25);
    const std::string before = data.WriteString();
    try {
        // The name given here only labels the error; the text comes from the string.
        data.ReadString(c.text, "test.venue");
        FAIL() << c.what << ": no error";
    } catch (const FileFormatError& e) {
        EXPECT_EQ(e.FileName(), "test.venue");
        EXPECT_EQ(e.Line(), c.line) << c.what;
        EXPECT_NE(e.Reason().find(c.reasonHas), std::string::npos) << c.what << ": " << e.what();
        const std::string message = e.what();
        EXPECT_NE(message.find("test.venue"), std::string::npos) << message;
        if (c.line > 0) {
            EXPECT_NE(message.find("line " + std::to_string(c.line)), std::string::npos)
                << message;
        }
    }
    EXPECT_EQ(data.WriteString(), before) << c.what;
    EXPECT_EQ(data.RecordCount(), 1u);
}

const std::string kGoodLine = "(int) GOOD 1\r\n";

// Notable cases: a lone CR inside a name is reported as a line break rather than taken as a line
// end. 2147483647.5 overflows only after rounding, since half to even takes it to 2147483648.
// "(adb)" and "(asn)" values that overflow or underflow are refused even though trailing text is
// otherwise ignored. Text cut off before a value fails for the missing blank.
INSTANTIATE_TEST_SUITE_P(Inputs, FileDataMalformed, ::testing::Values(
    MalformedCase{"unknown tag", kGoodLine + "(xyz) A 1\r\n", 2, "tag"},
    MalformedCase{"tags are case-sensitive", "(DBL) A 1\r\n", 1, "tag"},
    MalformedCase{"double that is not a number", kGoodLine + "(dbl) A abc\r\n", 2,
                  "not a number"},
    MalformedCase{"single that is not a number", "(sng) A 1.5.5\r\n", 1, "not a number"},
    MalformedCase{"integer that is not a number", "(int) A twelve\r\n", 1, "not a number"},
    MalformedCase{"empty number", "(dbl) A    \r\n", 1, "not a number"},
    MalformedCase{"integer overflow", "(int) A 2147483648\r\n", 1, "out of range"},
    MalformedCase{"integer underflow", "(int) A -2147483649\r\n", 1, "out of range"},
    MalformedCase{"integer overflow by exponent", "(int) A 1e10\r\n", 1, "out of range"},
    MalformedCase{"integer overflow by rounding", "(int) A 2147483647.5\r\n", 1,
                  "out of range"},
    MalformedCase{"double overflow", "(dbl) A 1e400\r\n", 1, "out of range"},
    MalformedCase{"single overflow", "(sng) A 1e39\r\n", 1, "out of range"},
    MalformedCase{"old single overflow", "(asn) A 1e39\r\n", 1, "out of range"},
    MalformedCase{"old double overflow", "(adb) A 1e400 ft\r\n", 1, "out of range"},
    MalformedCase{"old double underflow", "(adb) A -1e-400\r\n", 1, "out of range"},
    MalformedCase{"no blank between name and value", kGoodLine + "(dbl) A\r\n", 2,
                  "separated by blanks"},
    MalformedCase{"tag alone", "(dbl)\r\n", 1, "separated by blanks"},
    MalformedCase{"a lone CR inside a name", "(dbl) A\rB 1\n", 1, "holds a line break"},
    MalformedCase{"a lone CR in the name of an empty text", "(str) A\rB", 1, "holds a line break"},
    MalformedCase{"no name", "(dbl)  1\r\n", 1, "no name"},
    MalformedCase{"blanks only", "     \r\n", 1, "tag"},
    MalformedCase{"leading blank", " (dbl) A 1\r\n", 1, "tag"},
    MalformedCase{"no separators at all", "garbage\r\n", 1, "separated by blanks"},
    MalformedCase{"cut short in a name", kGoodLine + kGoodLine + "(dbl) LONG_NA", 3,
                  "separated by blanks"},
    MalformedCase{"a number with nothing after its name", "(int) N", 1, "separated by blanks"},
    MalformedCase{"empty file", "", 0, "empty"},
    MalformedCase{"a line of 1 MiB", kGoodLine + "(str) BIG " + std::string(1 << 20, 'x') +
                  "\r\n", 2, "longer than"},
    MalformedCase{"a line of 1 MiB without line break", std::string(1 << 20, 'x'), 1,
                  "longer than"}));

// What people write by hand: editors leave out the last line break and strip the blanks at
// line ends, and Windows paths hold "\s".
TEST(FileDataReading, HandWrittenTexts)
{
    const struct {
        const char* text;
        const char* key;
        const char* value;
    } cases[] = {
        {"(str) A  last line", "A", "last line"},
        {"(str) A 1\r\n(str) B  two\r", "B", "two"},
        {"(str) EMPTY", "EMPTY", ""},
        {"(str) EMPTY\r\n(int) N 1\r\n", "EMPTY", ""},
        {"(str) EMPTY   \r\n", "EMPTY", ""},
        {"(str) P  C:\\sounds\\show", "P", "C:\\sounds\\show"},
        {"(str) P  a\\sb", "P", "a\\sb"},
        {"(str) P  \\sinner\\s", "P", " inner "},
        {"(str) P  \\s", "P", " "},
        {"(str) P  x\\s\\s", "P", "x\\s "},
    };
    for (const auto& c : cases) {
        FileData data;
        ASSERT_NO_THROW(data.ReadString(c.text)) << c.text;
        EXPECT_EQ(data.FindString(c.key), c.value) << c.text;
    }
    // A last number line without a line break is read too.
    EXPECT_EQ(ReadBack("(dbl) A 1\r\n(dbl) B 12").FindDouble("B"), 12.0);
}

TEST(FileDataReading, LineLengthLimitIsExact)
{
    const std::string prefix = "(str) S ";
    // The limit counts the line without its ending: the value fills exactly kMaxLineLength
    // characters once the tag, name and blank are added.
    const std::size_t room = FileChunk::kMaxLineLength - prefix.size();
    const std::string longest = prefix + std::string(room, 'y');
    EXPECT_EQ(ReadBack(longest + "\r\n").FindString("S")->size(), room);
    EXPECT_EQ(ReadBack(longest + "\n").FindString("S")->size(), room);
    FileData data;
    // One character more is refused, and the refused read leaves the object empty.
    EXPECT_THROW(data.ReadString(longest + "y\r\n"), FileFormatError);
    EXPECT_EQ(data.RecordCount(), 0u);
}

TEST(FileDataReading, StreamsWithLargeInputs)
{
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "(int) N" + std::to_string(i) + " " + std::to_string(i) + "\r\n";
    // 5000 lines through ReadFrom show that streamed reading keeps every record, the last one
    // included.
    std::istringstream in(text);
    FileData data;
    data.ReadFrom(in, "stream");
    EXPECT_EQ(data.RecordCount(), 5000u);
    EXPECT_EQ(data.FindInteger("N4999"), 4999);
}

// ---- Lookups and changes ------------------------------------------------------------------

TEST(FileDataLookup, TypeAndNameMustBothMatch)
{
    FileData data;
    data.AddDouble("X", 1.5);
    data.AddDouble("X", 2.5);
    data.AddString("NAME", "first");
    EXPECT_EQ(data.FindDouble("X"), 1.5);
    EXPECT_FALSE(data.FindSingle("X"));              // written as a double
    EXPECT_EQ(data.FindSingle("X", 9.0f), 9.0f);
    EXPECT_FALSE(data.FindDouble("x"));              // names are case-sensitive
    EXPECT_EQ(data.FindString("MISSING", "default"), "default");
    EXPECT_EQ(data.FindInteger("MISSING", -4), -4);
    // Without a default, a missing record gives an empty result.
    EXPECT_FALSE(data.FindValue(T::kString, "MISSING"));
    // A default of another type comes back as given.
    EXPECT_EQ(data.FindValue(T::kString, "MISSING", FileChunk::Value{3}),
              FileChunk::Value{3});
    // A found record's value comes back in its own type; a default of another type is ignored.
    EXPECT_EQ(data.FindValue(T::kString, "NAME", FileChunk::Value{3}),
              FileChunk::Value{std::string("first")});
}

TEST(FileDataLookup, SetValueReplacesTheFirstOrAppends)
{
    FileData data;
    data.AddInteger("A", 1);
    data.AddInteger("A", 2);
    // Only the first integer A is replaced, with 5; the second keeps 2.
    data.SetValue(T::kInteger, "A", 5);
    // No text named A exists, so this appends a third record and leaves the integers alone.
    data.SetValue(T::kString, "A", std::string("text"));
    EXPECT_EQ(data.RecordCount(), 3u);
    EXPECT_EQ(data.Records()[0].value(), FileChunk::Value{5});
    EXPECT_EQ(data.Records()[1].value(), FileChunk::Value{2});
    EXPECT_EQ(data.FindString("A"), "text");
}

TEST(FileDataLookup, AddedValuesAreConvertedToTheirType)
{
    FileData data;
    // Integer targets round half to even, as on reading: 2.5 gives 2, 3.5 gives 4 and -2.5 gives
    // -2. The text " 41 " is trimmed before it is parsed.
    data.AddValue(T::kInteger, "HALF_DOWN", 2.5);
    data.AddValue(T::kInteger, "HALF_UP", 3.5f);
    data.AddValue(T::kInteger, "NEG_HALF", -2.5);
    data.AddValue(T::kInteger, "TEXT", std::string(" 41 "));
    data.AddValue(T::kDouble, "FROM_TEXT", std::string("12.5"));
    data.AddValue(T::kDouble, "FROM_INT", 7);
    data.AddValue(T::kSingle, "FROM_DOUBLE", 0.1);
    // Numbers given for a text come out as "12.34" and "-3", the same digits the writer uses.
    data.AddValue(T::kString, "FROM_DOUBLE_TEXT", 12.34);
    data.AddValue(T::kString, "FROM_INT_TEXT", -3);
    EXPECT_EQ(data.FindInteger("HALF_DOWN"), 2);
    EXPECT_EQ(data.FindInteger("HALF_UP"), 4);
    EXPECT_EQ(data.FindInteger("NEG_HALF"), -2);
    EXPECT_EQ(data.FindInteger("TEXT"), 41);
    EXPECT_EQ(data.FindDouble("FROM_TEXT"), 12.5);
    EXPECT_EQ(data.FindDouble("FROM_INT"), 7.0);
    EXPECT_EQ(data.FindSingle("FROM_DOUBLE"), 0.1f);
    EXPECT_EQ(data.FindString("FROM_DOUBLE_TEXT"), "12.34");
    EXPECT_EQ(data.FindString("FROM_INT_TEXT"), "-3");
}

TEST(FileDataLookup, RefusedValuesAddNothing)
{
    FileData data;
    data.AddInteger("KEEP", 1);
    EXPECT_THROW(data.AddValue(T::kDouble, "X", std::string("abc")), std::invalid_argument);
    // Unlike a "(dbl)" line in a file, AddValue refuses a decimal comma.
    EXPECT_THROW(data.AddValue(T::kDouble, "X", std::string("12,5")), std::invalid_argument);
    // 3e9 is above the 32-bit integer range and 1e300 above the float range, so both are out of
    // range; NaN has no integer and is invalid.
    EXPECT_THROW(data.AddValue(T::kInteger, "X", 3e9), std::out_of_range);
    EXPECT_THROW(data.AddValue(T::kInteger, "X", std::nan("")), std::invalid_argument);
    EXPECT_THROW(data.AddValue(T::kSingle, "X", 1e300), std::out_of_range);
    EXPECT_THROW(data.AddValue(static_cast<T>(7), "X", 1.0), std::invalid_argument);
    // A name must be non-empty and hold no blank, LF or CR, because a line separates tag, name and
    // value by blanks.
    for (const char* name : {"", "TWO WORDS", "LINE\nBREAK", "CR\r"})
        EXPECT_THROW(data.AddInteger(name, 1), std::invalid_argument) << name;
    // None of the refused calls left a record behind.
    EXPECT_EQ(data.RecordCount(), 1u);
}

TEST(FileChunk, ChangingTheTypeConvertsOrChangesNothing)
{
    FileChunk chunk(T::kString, "N", std::string("12.5"));
    // The text "12.5" parses to 12.5; converting that to an integer rounds half to even, giving
    // 12.
    chunk.SetDataType(T::kDouble);
    EXPECT_EQ(chunk.value(), FileChunk::Value{12.5});
    chunk.SetDataType(T::kInteger);
    EXPECT_EQ(chunk.value(), FileChunk::Value{12});
    FileChunk text(T::kString, "N", std::string("abc"));
    // A failed conversion keeps the old type and value.
    EXPECT_THROW(text.SetDataType(T::kDouble), std::invalid_argument);
    EXPECT_EQ(text.DataType(), T::kString);
    // A refused name keeps the old name.
    EXPECT_THROW(text.SetName("A B"), std::invalid_argument);
    EXPECT_EQ(text.Name(), "N");
}

TEST(FileChunk, LinesToSkipAndRecords)
{
    // Empty lines and lines starting with '#' give no record.
    EXPECT_FALSE(FileChunk::ReadRawData(""));
    EXPECT_FALSE(FileChunk::ReadRawData("# comment"));
    EXPECT_FALSE(FileChunk::ReadRawData("#"));
    // The value is everything after the blanks that follow the name, trimmed at both ends, so
    // inner blanks and '=' stay.
    const auto chunk = FileChunk::ReadRawData("(str) KEY   a = b  ");
    ASSERT_TRUE(chunk);
    EXPECT_EQ(chunk->Name(), "KEY");
    EXPECT_EQ(chunk->value(), FileChunk::Value{std::string("a = b")});
}

TEST(FileDataWriting, RefusesLinesThatCouldNotBeReadBack)
{
    FileData data;
    // Tag and name push this line past kMaxLineLength. Writing refuses with length_error rather
    // than produce text ReadString would reject.
    data.AddString("HUGE", std::string(FileChunk::kMaxLineLength, 'x'));
    EXPECT_THROW(data.WriteString(), std::length_error);
    // Escapes count: each line break is written as two characters.
    FileData breaks;
    // Half the limit in line breaks reaches the full limit once each is written as two characters,
    // and the tag and name push it past.
    breaks.AddString("B", std::string(FileChunk::kMaxLineLength / 2, '\n'));
    EXPECT_THROW(breaks.WriteString(), std::length_error);
}

// ---- Files on disk --------------------------------------------------------------------------

class FileDataOnDisk : public ::testing::Test {
protected:
    // Lists the names in a folder; the disk tests use it to show that no temporary file remains.
    std::set<std::string> Entries(const fs::path& folder) const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    static FileData Sample()
    {
        // The text holds CR LF, so the saved file must carry it escaped and give it back on
        // loading.
        FileData data;
        data.SetHeaderText({"Sample"});
        data.AddDouble("LENGTH", 12.34);
        data.AddString("NOTES", "two\r\nlines");
        return data;
    }

    // Whether this process can create a file in a folder whose write permission is
    // removed: the superuser can.
    bool IgnoresPermissions(const fs::path& folder) const
    {
        // Errors go into ec, so the probe never throws, and the probe is removed so Entries later
        // sees only the real file.
        const fs::path probe = folder / "probe";
        { std::ofstream out(probe); }
        std::error_code ec;
        const bool created = fs::exists(probe, ec);
        fs::remove(probe, ec);
        return created;
    }

    ScratchFolder scratch_;
    // scratch_ is declared first and so constructed first; this reference into it stays valid for
    // the fixture's life.
    const fs::path& folder_ = scratch_.Path();
};

TEST_F(FileDataOnDisk, SaveAndLoad)
{
    const fs::path path = folder_ / "hall.venue";
    Sample().WriteFile(path);
    EXPECT_EQ(ReadAll(path), Sample().WriteString());
    FileData back;
    back.ReadFile(path);
    EXPECT_EQ(back.FindDouble("LENGTH"), 12.34);
    EXPECT_EQ(back.FindString("NOTES"), "two\r\nlines");
}

TEST_F(FileDataOnDisk, SavingReplacesTheFileAndLeavesNoTemporary)
{
    const fs::path path = folder_ / "hall.venue";
    WriteAll(path, "old contents\r\n");
    // Permissions are narrowed before saving, so the check below shows they carry over to the
    // replacement.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    Sample().WriteFile(path);
    EXPECT_EQ(ReadAll(path), Sample().WriteString());
    // Only the target remains: any temporary used for the save was renamed into place or removed.
    EXPECT_EQ(Entries(folder_), std::set<std::string>{"hall.venue"});
    // The replaced file keeps its permissions.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// A file opened through a symbolic link (or a chain of them) is saved into its target, which
// is replaced whole; the links stay links.
TEST_F(FileDataOnDisk, SavingThroughSymbolicLinksReplacesTheTarget)
{
    fs::create_directories(folder_ / "real");
    const fs::path target = folder_ / "real" / "hall.venue";
    WriteAll(target, "old contents\r\n");
    const fs::path link = folder_ / "hall.venue";
    const fs::path chain = folder_ / "chain.venue";
    // The relative link target resolves against the link's own folder, giving real/hall.venue.
    fs::create_symlink(fs::path("real") / "hall.venue", link); // relative to its folder
    fs::create_symlink(link, chain);
    // Each pass saves through one link. The THROUGH record differs per pass, so the target's
    // content shows which save reached it, while both links must stay links.
    for (const fs::path& through : {link, chain}) {
        FileData data = Sample();
        data.AddString("THROUGH", through.filename().string());
        data.WriteFile(through);
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_TRUE(fs::is_symlink(chain));
        EXPECT_EQ(ReadAll(target), data.WriteString());
        EXPECT_EQ(Entries(folder_ / "real"), std::set<std::string>{"hall.venue"});
    }
    // A link whose target is missing makes it.
    const fs::path dangling = folder_ / "new.venue";
    fs::create_symlink(folder_ / "real" / "new target.venue", dangling);
    Sample().WriteFile(dangling);
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(ReadAll(folder_ / "real" / "new target.venue"), Sample().WriteString());
    // A loop of links is refused and changes nothing.
    fs::create_symlink(folder_ / "loop b", folder_ / "loop a");
    fs::create_symlink(folder_ / "loop a", folder_ / "loop b");
    EXPECT_THROW(Sample().WriteFile(folder_ / "loop a"), std::runtime_error);
    EXPECT_TRUE(fs::is_symlink(folder_ / "loop a"));
}

TEST_F(FileDataOnDisk, SavingIntoAMissingFolderFails)
{
    const fs::path path = folder_ / "missing" / "hall.venue";
    try {
        Sample().WriteFile(path);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("folder does not exist"), std::string::npos);
    }
    // A failed save does not create the missing folder.
    EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

TEST_F(FileDataOnDisk, SavingIntoAFileAsFolderFails)
{
    WriteAll(folder_ / "plain", "x");
    EXPECT_THROW(Sample().WriteFile(folder_ / "plain" / "hall.venue"), std::runtime_error);
    // A path through a regular file is refused, and the file stays as it was.
    EXPECT_EQ(ReadAll(folder_ / "plain"), "x");
}

TEST_F(FileDataOnDisk, FailedSaveIntoAReadOnlyFolderKeepsTheOldFile)
{
    const fs::path folder = folder_ / "locked";
    fs::create_directories(folder);
    const fs::path path = folder / "hall.venue";
    WriteAll(path, "old contents\r\n");
    // Read and execute but no write on the folder, so nothing new can be created in it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    if (IgnoresPermissions(folder))
        GTEST_SKIP() << "this process may write into read-only folders";
    try {
        Sample().WriteFile(path);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadAll(path), "old contents\r\n");
    EXPECT_EQ(Entries(folder), std::set<std::string>{"hall.venue"});
}

TEST_F(FileDataOnDisk, FailedRenameRemovesTheTemporary)
{
    // A folder stands where the file should go: the temporary is written, the rename fails.
    const fs::path path = folder_ / "hall.venue";
    // The subfolder makes the path a non-empty directory, which the temporary cannot be renamed
    // over.
    fs::create_directories(path / "inside");
    EXPECT_THROW(Sample().WriteFile(path), std::runtime_error);
    // Only hall.venue remains and it is still the folder, so the temporary was deleted after the
    // failed rename.
    EXPECT_EQ(Entries(folder_), std::set<std::string>{"hall.venue"});
    EXPECT_TRUE(fs::is_directory(path / "inside"));
}

TEST_F(FileDataOnDisk, ReadOnlyFileIsNotReplaced)
{
    const fs::path path = folder_ / "hall.venue";
    WriteAll(path, "old contents\r\n");
    // The folder stays writable and only the file loses owner write; the save must still be
    // refused and leave the file as it was.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_THROW(Sample().WriteFile(path), std::runtime_error);
    EXPECT_EQ(ReadAll(path), "old contents\r\n");
    EXPECT_EQ(Entries(folder_), std::set<std::string>{"hall.venue"});
}

TEST_F(FileDataOnDisk, UnwritableContentLeavesTheOldFile)
{
    const fs::path path = folder_ / "hall.venue";
    WriteAll(path, "old contents\r\n");
    FileData data;
    data.AddString("HUGE", std::string(FileChunk::kMaxLineLength, 'x'));
    // The length error leaves the old file unchanged and no temporary beside it.
    EXPECT_THROW(data.WriteFile(path), std::length_error);
    EXPECT_EQ(ReadAll(path), "old contents\r\n");
    EXPECT_EQ(Entries(folder_), std::set<std::string>{"hall.venue"});
}

TEST_F(FileDataOnDisk, LoadingFailuresNameTheFile)
{
    FileData data;
    data.AddInteger("KEEP", 1);
    const fs::path missing = folder_ / "missing.venue";
    const fs::path bad = folder_ / "bad.venue";
    WriteAll(bad, "(int) A 1\r\n(int) B x\r\n");
    const struct {
        fs::path path;
        std::size_t line;
        const char* reasonHas;
    } cases[] = {{missing, 0, "does not exist"}, {folder_, 0, "folder"}, {bad, 2, "x"}};
    for (const auto& c : cases) {
        try {
            // The same object serves every case. Since each read fails, it still holds only KEEP
            // at the end.
            data.ReadFile(c.path);
            ADD_FAILURE() << c.path << ": no error";
        } catch (const FileFormatError& e) {
            EXPECT_EQ(e.FileName(), c.path.string());
            EXPECT_EQ(e.Line(), c.line);
            EXPECT_NE(e.Reason().find(c.reasonHas), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(data.RecordCount(), 1u);
}

} // namespace
} // namespace polvane
