/*
 * Keeps one configuration value, the record's web address, by trimming blanks and asking
 * WebAddressProblem, whose empty answer means the address can be printed. Reading turns a bad
 * stored value into an empty string, while checking and writing throw ConfigError for it.
 */
#include "record_web.h"

#include "check_code.h"
#include "record_config.h"
#include "vehicle_name.h"

namespace diag {

namespace {

std::string Trimmed(const std::string& text)
{
    // Text of blanks alone has no first character to keep, so it counts as empty.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string ReadRecordWeb(const ConfigFile& config)
{
    const std::string address = Trimmed(config.ReadString(kRecordSection, kRecordWebKey, ""));
    return WebAddressProblem(address).empty() ? address : std::string();
}

void CheckRecordWeb(const std::string& address)
{
    const std::string trimmed = Trimmed(address);
    if (trimmed.empty()) return;
    if (const std::string problem = WebAddressProblem(trimmed); !problem.empty()) {
        throw ConfigError("The record's web address \"" + EscapedVehicleName(trimmed) +
                          "\" cannot be printed on certificates: " + problem + ".");
    }
}

void WriteRecordWeb(ConfigFile& config, const std::string& address)
{
    // Throws before WriteString is reached, so a refused address leaves the stored one as it was.
    CheckRecordWeb(address);
    config.WriteString(kRecordSection, kRecordWebKey, Trimmed(address));
}

}  // namespace diag
