#pragma once
// The public address of the record's web, where anyone holding a
// certificate can check it: the key Web of the section [Record] in the
// configuration file, set in Communicate > Workshop.... No key, or an empty
// one: certificates carry their check code without an address to check it.

#include <string>

#include "config_file.h"

namespace diag {

inline constexpr const char* kRecordWebKey = "Web";

// The address as kept, without blanks around it; "" where none is kept or
// where what is kept is no address to print (WebAddressProblem).
std::string ReadRecordWeb(const ConfigFile& config);
// Throws ConfigError for an address that cannot be printed; "" and blanks
// are none.
void CheckRecordWeb(const std::string& address);
// CheckRecordWeb before anything is written; an empty address sets none.
void WriteRecordWeb(ConfigFile& config, const std::string& address);

}  // namespace diag
