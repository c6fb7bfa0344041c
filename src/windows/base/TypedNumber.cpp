#include "windows/base/TypedNumber.h"

#include <QLocale>

#include "model/LeadingNumber.h"

namespace polvane {

std::optional<double> TypedNumber::Read(std::string_view text)
{
    const LeadingNumber::Comma comma = QLocale().decimalPoint() == QStringLiteral(",")
                                           ? LeadingNumber::Comma::Decimal
                                           : LeadingNumber::Comma::Thousands;
    const std::optional<LeadingNumber> number = LeadingNumber::Find(text, comma, LeadingNumber::Blanks::Skip);
    if (!number)
        return std::nullopt;
    // "-0" or "-1e-400" is a zero like any other: a negative one would be stored as "-0.0".
    if (number->Value() == 0.0)
        return 0.0;
    return number->Value();
}

} // namespace polvane
