#pragma once
// Text handling of the program: number conversions with the toolkit's
// semantics, the clock text, the fuel text and the register fields.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core_error.h"
#include "setup_record.h"

namespace diag {

// what() is exactly "'<text>' is not a valid integer value"; its code is
// ErrorCode::kNotAnInteger with the text as its argument.
class ConversionError : public CoreError {
public:
    explicit ConversionError(std::string_view text);
    const std::string& text() const { return args().front(); }
};

// Decimal text of number with "0" put in front until it is at least width
// characters long; a longer text is kept whole.
std::string ZeroPad(long long number, int width);

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
};
using TimeSource = std::function<TimeOfDay()>;
TimeOfDay LocalTimeOfDay();
// The PC clock as HHMMSS.
std::string PcTimeText(const TimeSource& now = LocalTimeOfDay);

// Drops what precedes the first digit of the instrument's fuel text and caps
// its length the way the display expects.
std::string CleanFuelText(std::string text);

// Removes every "." from the clock text, keeping at most ten characters after
// each removed dot.
std::string RemoveDots(std::string text);

// One three-character register field: leading blanks skipped, digits up to
// the first other character; no digits reads as 0.
int ReadRegisterField(std::string_view field);

// Whole-number conversion of the input boxes: optional leading blanks, an
// optional sign, decimal digits and nothing else, within 32 bits.
// Throws ConversionError.
std::int32_t StrToInt(std::string_view text);

// The same rule without the 32-bit limit; nullopt when the text does not
// read in full as a whole number.
std::optional<long long> ReadWholeNumber(std::string_view text);

// True when the instrument's clock reply (dots not yet removed) reads as a
// whole number that differs from pcTime by more than 1. A reply that is not
// a number gives false: the clock check is skipped.
bool ClockIsOut(std::string_view clockReply, std::string_view pcTime);

// "M4?E" + first register of the block of four.
std::string ReadBlockRequest(int firstRegister);
// Sets registers first..first+3 from the four fields at offsets 0, 3, 6, 9
// of a block reply (fields missing from a short reply read as 0).
void ApplyRegisterBlock(SetupRecord& s, int firstRegister, std::string_view reply);
// "M1SE" + register + ZeroPad(value, 3).
std::string WriteRegisterRequest(int registerNumber, std::int32_t value);

}  // namespace diag
