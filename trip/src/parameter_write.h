// How the component reads a parameter write ("M1S" + type + number + a
// three-digit value). The component's send and tripctl's record both ask
// this one reading which parameter a request writes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace trip {

struct ParameterWrite {
    enum class Reading {
        kNotAWrite,  // no "M1S" at the start: some other request
        kWrite,      // type, number and value hold what is written
        kRefused,    // an "M1S" request the component refuses before sending
        kTooShort,   // fewer than three characters after "M1S" + type
        kOverflow,   // a parameter number beyond 32 bits
    };
    Reading reading = Reading::kNotAWrite;
    char type = 0;
    std::int32_t number = 0;
    std::int32_t value = 0;
};

// `request` as the component holds it: in capitals (see Upper). Every
// character between the type and the value is a digit of the number, no
// digits are number 0: "M1SE012003" writes E12, "M1SE123" writes E00.
ParameterWrite ReadParameterWrite(std::string_view request);

// The same for a request as typed, in any letter case.
ParameterWrite ReadParameterWriteOf(const std::string& typed);

}  // namespace trip
