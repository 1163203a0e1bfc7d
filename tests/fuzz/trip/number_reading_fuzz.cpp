// The component's number readers on arbitrary text: no crash, no undefined
// behaviour, and results that keep their documented promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "number_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)trip::ReadCommandNumber(text);
    const double value = trip::ReadDecimalLiteral(text);
    (void)trip::RoundToInt32(value);
    if (trip::AllDigits(text)) {  // its callers check the digits first
        bool overflow = false;
        const auto number = trip::DigitsToInt32(text, overflow);
        if (!text.empty() && !number && !overflow) {
            std::abort();  // a digit text gives a number or an overflow
        }
    }
    return 0;
}
