// The component's reading of a parameter write on arbitrary text: no
// crash, no undefined behaviour, and a write only of what it can send.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "parameter_write.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const trip::ParameterWrite write = trip::ReadParameterWriteOf(text);
    if (write.reading == trip::ParameterWrite::Reading::kWrite) {
        const bool sendable = write.number >= 0 && write.value >= 0 && write.value < 256 && text.size() >= 7;
        if (!sendable) std::abort();
    }
    return 0;
}
