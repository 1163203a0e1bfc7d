// The report of a port search: one line per port tried, with what was found
// there, so that a user can see why there is no contact.
#pragma once

#include <string>
#include <string_view>

namespace trip {

// Outcome texts.
inline constexpr const char* kOutcomeAbsent = "absent";
inline constexpr const char* kOutcomeBusy = "busy";
inline constexpr const char* kOutcomeNoPermission = "no permission";
inline constexpr const char* kOutcomeNotSerial = "not a serial device";
inline constexpr const char* kOutcomeSilent = "silent";
inline constexpr const char* kOutcomeGarbled = "garbled answers";
inline constexpr const char* kOutcomeNotATripmeter = "not a tripmeter";
inline constexpr const char* kOutcomeVersion = "version not supported";  // followed by the version text
inline constexpr const char* kOutcomeCalledOff = "called off";
inline constexpr const char* kOutcomeUnknownModel = "unknown model";  // followed by the type code
inline constexpr const char* kOutcomeFound = "tripmeter found";
inline constexpr const char* kOutcomeRegisterMissing = "register not available";
inline constexpr const char* kOutcomeHungUp = "hung up";  // the device went during identification

// The outcome of a port that did not open with `error` (an open error
// number of the serial port).
std::string OutcomeOfOpenError(int error, const std::string& devicePath);

// "busy", naming the program that holds the device when its lock file
// tells: "busy (held by NAME, process PID)".
std::string BusyOutcome(const std::string& devicePath);

// "version not supported", naming the version text the instrument answered
// when it gave one.
std::string VersionOutcome(const std::string& versionText);

// Text that an instrument sent, made fit for a report line and a status
// line: printable characters only (others become '?'), no blanks at either
// end, at most `limit` characters.
std::string InstrumentText(std::string_view text, std::size_t limit = 40);

// One report line: "COM<n>", the device path and the outcome, separated by
// tabs.
std::string ReportLine(int port, const std::string& devicePath, const std::string& outcome);

}  // namespace trip
