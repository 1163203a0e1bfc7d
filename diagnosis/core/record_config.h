#pragma once
// The record server that Diagnosis copies the workshop's record to: the key
// Server of the section [Record] in the configuration file, a libpq
// connection URI, set in Communicate > Workshop.... No key, or an empty
// one: no server, and nothing uses the network. A password is never kept
// there: it comes from ~/.pgpass or PGPASSFILE.

#include <string>

#include "config_file.h"

namespace diag {

inline constexpr const char* kRecordSection = "Record";
inline constexpr const char* kRecordServerKey = "Server";

std::string ReadRecordServer(const ConfigFile& config);
// Throws ConfigError for a URL that carries a password or that libpq
// cannot read, before anything is written; an empty URL sets no server.
void WriteRecordServer(ConfigFile& config, const std::string& url);

}  // namespace diag
