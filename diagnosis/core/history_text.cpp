// The history's entries as text: times, outcomes, registers and JSON.
#include <array>
#include <climits>
#include <cstdio>
#include <ctime>
#include <sstream>

#include "history.h"
#include "setup_words.h"

namespace diag {

namespace {

// Pads a single digit with a zero: 7 gives "07", 12 stays "12" and 100 keeps its three digits. A
// negative number would count its sign as a character, so callers pass a magnitude.
std::string TwoDigits(int n)
{
    std::string text = std::to_string(n);
    return text.size() < 2 ? "0" + text : text;
}

std::string RegisterLabel(int n) { return "E" + TwoDigits(n); }

// Appends the code point as UTF-8.
void AppendUtf8(std::string& out, char32_t c)
{
    // Each branch writes a lead byte that tells the length, then six bits per following byte.
    // U+FFFD, the replacement used below, takes the three-byte branch and becomes EF BF BD.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code point of the UTF-8 sequence at `pos` and its length; 0 bytes
// for a sequence that is not well formed (overlong, surrogate, cut short).
std::pair<char32_t, std::size_t> DecodeUtf8(const std::string& s, std::size_t pos)
{
    // The caller must pass a position inside the text, since the lead byte is read unchecked.
    // Going through unsigned char keeps bytes from 0x80 up from turning negative in the
    // comparisons.
    const auto lead = static_cast<unsigned char>(s[pos]);
    std::size_t length = 0;
    char32_t c = 0;
    if (lead < 0x80) return {lead, 1};
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
    } else {
        // A continuation byte (0x80 to 0xBF) or a byte from 0xF8 up cannot begin a sequence.
        return {0, 0};
    }
    // Checked before the loop, so that a sequence cut off by the end of the text is never read
    // past it.
    if (pos + length > s.size()) return {0, 0};
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[pos + k]);
        if ((next & 0xC0) != 0x80) return {0, 0};
        c = (c << 6) | (next & 0x3F);
    }
    // Indexed by the sequence's length: the smallest code point that needs that many bytes. C0 AF
    // decodes to 0x2F, which is below 0x80, so this overlong form of "/" is refused.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
    return {c, length};
}

void AppendEscaped(std::string& out, char32_t c)
{
    switch (c) {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default:
        break;
    }
    if (c < 0x20 || c == 0x7F) {
        std::array<char, 12> code{};
        std::snprintf(code.data(), code.size(), "\\u%04x", static_cast<unsigned>(c));
        out += code.data();
    } else {
        AppendUtf8(out, c);
    }
}

std::string JsonString(const std::string& text)
{
    std::string out = "\"";
    for (std::size_t pos = 0; pos < text.size();) {
        const auto [c, length] = DecodeUtf8(text, pos);
        if (length == 0) {
            AppendUtf8(out, 0xFFFD);
            // Only one byte is skipped, so a valid character right after a broken sequence
            // survives: E2 82 41 gives two U+FFFD and then "A".
            ++pos;
        } else {
            AppendEscaped(out, c);
            pos += length;
        }
    }
    return out + "\"";
}

}  // namespace

std::string ValidUtf8(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const auto [c, length] = DecodeUtf8(text, pos);
        if (length == 0) {
            AppendUtf8(out, 0xFFFD);
            ++pos;
        } else {
            // A valid sequence is copied byte for byte from the source. The test drops NUL bytes,
            // which decode as a well-formed code point of length 1.
            if (c != 0) out.append(text, pos, length);
            pos += length;
        }
    }
    return out;
}

namespace {

// An absent value becomes the bare word null, which a reader can tell from an empty text, written
// as "".
std::string JsonString(const std::optional<std::string>& text) { return text ? JsonString(*text) : "null"; }

std::string JsonRegisters(const std::optional<SetupRecord>& s)
{
    if (!s) return "null";
    std::string out = "[";
    for (std::size_t n = 0; n < s->size(); ++n) out += (n == 0 ? "" : ",") + std::to_string((*s)[n]);
    return out + "]";
}

std::string JsonIntegers(const std::vector<int>& values)
{
    std::string out = "[";
    for (std::size_t n = 0; n < values.size(); ++n) out += (n == 0 ? "" : ",") + std::to_string(values[n]);
    return out + "]";
}

// Digits only, exactly `count` of them, at `pos`; -1 otherwise.
int Number(const std::string& text, std::size_t pos, std::size_t count)
{
    // The length is checked first, so callers may ask for a field beyond the end of the text and
    // just get -1. Signs and spaces are refused too, which a library conversion would let through.
    if (pos + count > text.size()) return -1;
    int value = 0;
    for (std::size_t k = pos; k < pos + count; ++k) {
        if (text[k] < '0' || text[k] > '9') return -1;
        value = value * 10 + (text[k] - '0');
    }
    return value;
}

// The offset at the end of a time ("Z", "+01:00", "-0530"), in seconds.
std::optional<int> ParseOffset(const std::string& zone)
{
    if (zone == "Z") return 0;
    // Six characters are the form with a colon, five the form without. This also guarantees that
    // the sign and digit positions read below exist.
    if (zone.size() != 6 && zone.size() != 5) return std::nullopt;
    if (zone[0] != '+' && zone[0] != '-') return std::nullopt;
    const int hours = Number(zone, 1, 2);
    const std::size_t minutesAt = zone.size() == 6 ? 4 : 3;
    if (zone.size() == 6 && zone[3] != ':') return std::nullopt;
    const int minutes = Number(zone, minutesAt, 2);
    // Number's -1 for a malformed field is caught here together with values out of range. "-0530"
    // passes as 5 and 30 and returns -19800.
    if (hours < 0 || hours > 14 || minutes < 0 || minutes > 59) return std::nullopt;
    const int seconds = hours * 3600 + minutes * 60;
    return zone[0] == '-' ? -seconds : seconds;
}

// How much of a time was given: the whole day, the minute or the second.
enum class Precision { kDay,
                       kMinute,
                       kSecond };

// "YYYY-MM-DD" then optionally "THH:MM" and ":SS"; the rest is the zone.
// The days of tm's month: "2026-02-30" is no date (and not March 2).
int DaysIn(const std::tm& tm)
{
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int year = tm.tm_year + 1900;
    // The Gregorian rule: 2024 and 2000 are leap years, 2100 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return tm.tm_mon == 1 && leap ? 29 : kDays.at(static_cast<std::size_t>(tm.tm_mon));
}

// Fills tm from the text and leaves whatever follows the date and time in zone, unchecked, for
// ParseOffset. The text must have at least 10 characters, because the separators at positions 4
// and 7 are read directly.
bool ParseLocalPart(const std::string& text, std::tm& tm, std::string& zone, Precision& precision)
{
    precision = Precision::kDay;
    tm = {};
    tm.tm_year = Number(text, 0, 4) - 1900;
    tm.tm_mon = Number(text, 5, 2) - 1;
    tm.tm_mday = Number(text, 8, 2);
    // The order matters: DaysIn looks up the month in its table, so the month's range is tested
    // before it is called. Years before 1900 give a negative tm_year and are refused, as is a year
    // that is not four digits.
    if (tm.tm_year < 0 || tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > DaysIn(tm) ||
        text[4] != '-' || text[7] != '-') {
        return false;
    }
    std::size_t pos = 10;
    if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
        tm.tm_hour = Number(text, pos + 1, 2);
        tm.tm_min = Number(text, pos + 4, 2);
        // The colon is read last: once the minutes have parsed, the text is known to reach past
        // it.
        if (tm.tm_hour < 0 || tm.tm_hour > 23 || tm.tm_min < 0 || tm.tm_min > 59 || text[pos + 3] != ':') {
            return false;
        }
        pos += 6;
        precision = Precision::kMinute;
        if (pos < text.size() && text[pos] == ':') {
            tm.tm_sec = Number(text, pos + 1, 2);
            // 60 is let through for a leap second; mktime and timegm carry it into the next
            // minute.
            if (tm.tm_sec < 0 || tm.tm_sec > 60) return false;
            pos += 3;
            precision = Precision::kSecond;
        }
    }
    zone = text.substr(std::min(pos, text.size()));
    return true;
}

}  // namespace

std::string HistoryTimeUtc(const HistoryEntry& entry)
{
    // Whole seconds only: the milliseconds are dropped, not rounded.
    const std::time_t seconds = static_cast<std::time_t>(entry.timeMs / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text.data();
}

std::string HistoryLocalOffset(const HistoryEntry& entry)
{
    const int offset = entry.utcOffsetSeconds;
    // The sign is taken off first, so that division and remainder work on a positive number:
    // -19800 gives 5 hours and 1800 seconds over, hence "-05:30".
    const int magnitude = offset < 0 ? -offset : offset;
    return std::string(offset < 0 ? "-" : "+") + TwoDigits(magnitude / 3600) + ":" + TwoDigits(magnitude % 3600 / 60);
}

std::string OutcomeText(const HistoryEntry& entry)
{
    std::string text = OutcomeName(entry.outcome);
    // Registers are listed for a failed outcome only. The unconfirmed ones do not appear in this
    // text; HistoryEntryJson gives them under a key of their own.
    if (entry.outcome != Outcome::kFailed || entry.failedRegisters.empty()) return text;
    text += ":";
    for (std::size_t k = 0; k < entry.failedRegisters.size(); ++k) {
        text += (k == 0 ? " " : ", ") + RegisterLabel(entry.failedRegisters[k]);
    }
    return text;
}

std::string HistoryEntryJson(const HistoryEntry& e)
{
    std::ostringstream out;
    // The outcome's name is wrapped in std::string because a plain const char* would convert
    // equally well to both JsonString overloads and not compile.
    out << "{\"id\":" << e.id << ",\"time\":" << JsonString(HistoryTimeUtc(e)) << ",\"tool\":" << JsonString(e.tool)
        << ",\"user\":" << JsonString(e.user) << ",\"host\":" << JsonString(e.host)
        << ",\"port\":" << JsonString(e.port) << ",\"device\":" << JsonString(e.device)
        << ",\"identification\":" << JsonString(e.identification) << ",\"vehicle\":" << JsonString(e.vehicle)
        << ",\"fleet\":" << JsonString(e.fleet) << ",\"request\":" << JsonString(e.request) << ",\"before\":" << JsonRegisters(e.before)
        << ",\"after\":" << JsonRegisters(e.after) << ",\"outcome\":" << JsonString(std::string(OutcomeName(e.outcome)))
        << ",\"version\":" << JsonString(e.toolVersion) << ",\"local_offset\":" << JsonString(HistoryLocalOffset(e))
        << ",\"failed_registers\":" << JsonIntegers(e.failedRegisters)
        << ",\"unconfirmed_registers\":" << JsonIntegers(e.unconfirmedRegisters)
        << ",\"instrument_time\":" << JsonString(e.instrumentTime) << ",\"time_set\":" << JsonString(e.timeSet);
    // A text in the file that is not 32 values: null above, and said so.
    if (e.beforeDamaged) out << ",\"before_damaged\":true";
    if (e.afterDamaged) out << ",\"after_damaged\":true";
    out << ",\"setup\":{\"before\":" << (e.before ? SetupWordsJson(*e.before) : "null")
        << ",\"after\":" << (e.after ? SetupWordsJson(*e.after) : "null") << "}}";
    return out.str();
}

namespace {

// The local midnight that begins the day `days` after today's.
std::time_t LocalMidnight(int days)
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    tm.tm_hour = 0;
    tm.tm_min = 0;
    tm.tm_sec = 0;
    // The day may leave the month's range, such as 0 for yesterday on the first; mktime turns that
    // into the last day of the month before.
    tm.tm_mday += days;
    // Lets mktime work out whether summer time holds on the target day, which may differ from
    // today's.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// The start of the time the text names and, in `end`, the start of what
// follows it: the next day for a date, the next minute or second for a
// time given to the minute or the second.
std::optional<std::int64_t> ParseSpan(const std::string& text, std::int64_t& end)
{
    if (text == "today" || text == "yesterday") {
        const int day = text == "today" ? 0 : -1;
        // The end is computed as a midnight of its own, not as 24 hours later, since a day on
        // which the clocks change has 23 or 25 hours.
        end = static_cast<std::int64_t>(LocalMidnight(day + 1)) * 1000;
        return static_cast<std::int64_t>(LocalMidnight(day)) * 1000;
    }
    std::tm tm{};
    std::string zone;
    Precision precision = Precision::kDay;
    if (text.size() < 10 || !ParseLocalPart(text, tm, zone, precision)) return std::nullopt;
    // The copy is moved on by one unit of the precision given: "2026-12-31" gets day 32, which
    // becomes January 1, and "17:59" gets minute 60, which becomes 18:00.
    std::tm next = tm;
    if (precision == Precision::kDay) ++next.tm_mday;  // mktime and timegm carry it over
    if (precision == Precision::kMinute) ++next.tm_min;
    if (precision == Precision::kSecond) ++next.tm_sec;
    std::time_t seconds = 0;
    std::time_t nextSeconds = 0;
    if (zone.empty()) {
        tm.tm_isdst = -1;
        next.tm_isdst = -1;
        seconds = std::mktime(&tm);
        nextSeconds = std::mktime(&next);
    } else {
        const std::optional<int> offset = ParseOffset(zone);
        if (!offset) return std::nullopt;
        // The fields are read as if they were UTC and the offset is then taken off: 18:31 at
        // "+01:00" is 17:31 UTC.
        seconds = timegm(&tm) - *offset;
        nextSeconds = timegm(&next) - *offset;
    }
    end = static_cast<std::int64_t>(nextSeconds) * 1000;
    return static_cast<std::int64_t>(seconds) * 1000;
}

}  // namespace

std::optional<std::int64_t> ParseHistoryTime(const std::string& text)
{
    std::int64_t end = 0;
    return ParseSpan(text, end);
}

std::optional<std::int64_t> ParseHistoryUntil(const std::string& text)
{
    std::int64_t end = 0;
    // Tests whether there is a result, not its value: a start of 0, the beginning of 1970 in UTC,
    // is a valid time.
    if (!ParseSpan(text, end)) return std::nullopt;
    return end;
}

std::string EncodeRegisters(const SetupRecord& s)
{
    std::string text;
    for (std::size_t n = 0; n < s.size(); ++n) text += (n == 0 ? "" : " ") + std::to_string(s[n]);
    return text;
}

std::optional<SetupRecord> DecodeRegisters(const std::string& text)
{
    std::istringstream in(text);
    SetupRecord s{};
    for (auto& value : s) {
        long long number = 0;
        // Read into a wider type so that a number outside 32 bits is seen and refused, not cut
        // down. Text that is too short or not numeric fails the extraction itself.
        if (!(in >> number) || number < INT32_MIN || number > INT32_MAX) return std::nullopt;
        value = static_cast<std::int32_t>(number);
    }
    std::string rest;
    // Anything but white space after the last register means the text holds too much, and it is
    // refused whole.
    if (in >> rest) return std::nullopt;
    return s;
}

}  // namespace diag
