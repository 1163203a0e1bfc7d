/*
 * Splits an "M1S" request from both ends: the type is the fourth character, the value the last
 * three, the number whatever lies between. A failed check returns at once with a reading that says
 * why and leaves the other fields at their defaults.
 */
#include "parameter_write.h"

#include "number_reading.h"
#include "text_util.h"

namespace trip {

namespace {

constexpr std::size_t kValueDigits = 3;
constexpr std::size_t kNumberStart = 4;  // after "M1S" and the type letter

ParameterWrite Refused(ParameterWrite::Reading reading)
{
    ParameterWrite write;
    write.reading = reading;
    return write;
}

}  // namespace

ParameterWrite ReadParameterWrite(std::string_view request)
{
    using Reading = ParameterWrite::Reading;
    if (!StartsWith(request, "M1S"))
        return Refused(Reading::kNotAWrite);
    // The length test comes first because it guards request[3]. A request ending after its type
    // letter passes, as AllDigits accepts empty text, and is then reported as too short.
    if (request.size() < kNumberStart || std::string_view("XIE").find(request[3]) == std::string_view::npos || !AllDigits(request.substr(kNumberStart)))
        return Refused(Reading::kRefused);
    if (request.size() < kNumberStart + kValueDigits)
        return Refused(Reading::kTooShort);
    bool overflow = false;
    const auto number = DigitsToInt32(request.substr(kNumberStart, request.size() - kNumberStart - kValueDigits), overflow);
    if (overflow)
        return Refused(Reading::kOverflow);
    ParameterWrite write{Reading::kWrite, request[3], number.value_or(0), 0};
    // Three digits cannot overflow. "M1SX1256" gives number 1 and value 256, which the next check
    // refuses.
    write.value = DigitsToInt32(request.substr(request.size() - kValueDigits), overflow).value_or(0);
    if ((write.type == 'I' && write.number > 255) || write.value >= 256)
        return Refused(Reading::kRefused);
    return write;
}

ParameterWrite ReadParameterWriteOf(const std::string& typed)
{
    return ReadParameterWrite(Upper(typed));
}

}  // namespace trip
