#pragma once
// The workshop that sets up instruments, as its certificates name it: kept
// in the section [Workshop] of the configuration file, which Diagnosis
// writes (Communicate > Workshop...) and tripctl reads.

#include <string>

#include "config_file.h"

namespace diag {

inline constexpr const char* kWorkshopSection = "Workshop";

struct Workshop {
    std::string name;
    std::string address;  // one line; the file keeps no line breaks
    std::string phone;
    friend bool operator==(const Workshop&, const Workshop&) = default;
};

// Missing keys read as empty texts.
Workshop ReadWorkshop(const ConfigFile& config);
// Throws ConfigError when the file cannot be written or a text holds a
// line break.
void WriteWorkshop(ConfigFile& config, const Workshop& workshop);

}  // namespace diag
