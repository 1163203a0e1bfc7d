#pragma once
// The fleet reference: a set-up file whose values a fleet chose for all its
// vehicles. Kept as the key Reference of the section [Fleet] of the
// configuration file; no key, or an empty one: no reference. While one is
// set, a check that fails against the factory defaults but whose registers
// hold the reference's values is the fleet's choice: the program neither
// offers nor makes its reset, and the setup table says so.

#include <string>

#include "config_file.h"
#include "setup_record.h"
#include "setup_table.h"

namespace diag {

inline constexpr const char* kFleetSection = "Fleet";
inline constexpr const char* kFleetReferenceKey = "Reference";

// The path of the reference file; empty for none.
std::string ReadFleetReference(const ConfigFile& config);
// An empty path clears it. Throws ConfigError.
void WriteFleetReference(ConfigFile& config, const std::string& path);

// "Time calibration not default: as in van.s_u"
std::string AsInReferenceText(const std::string& failed, const std::string& referenceName);

// In the rows of each check that `memory` fails against `defaults` and that
// holds as in `reference`, the check's text becomes AsInReferenceText.
void MarkChecksAsInReference(SetupTable& table, const SetupRecord& memory, const SetupRecord& defaults,
                             const SetupRecord& reference, const std::string& referenceName);

}  // namespace diag
