/*
 * Reads and stores the record server's URL in the configuration file. Writing checks the URL
 * before anything is stored, so a refused one leaves the existing setting as it was.
 */
#include "record_config.h"

#include "pg_db.h"

namespace diag {

std::string ReadRecordServer(const ConfigFile& config)
{
    std::string url = config.ReadString(kRecordSection, kRecordServerKey, "");
    const auto first = url.find_first_not_of(" \t");
    // A value that is missing or only blanks gives an empty text.
    if (first == std::string::npos) return {};
    return url.substr(first, url.find_last_not_of(" \t") - first + 1);
}

void WriteRecordServer(ConfigFile& config, const std::string& url)
{
    if (url.find_first_of("\r\n") != std::string::npos) {
        throw ConfigError("The record server's URL cannot hold a line break.");
    }
    // An empty URL skips both checks and is stored, which clears the setting. The password test
    // comes first, so a readable URL with a password gets the advice about ~/.pgpass.
    if (!url.empty() && ServerUrlHoldsPassword(url)) {
        throw ConfigError("The record server's URL holds a password; it is not kept in the configuration file. "
                          "Put the password in ~/.pgpass (or the file PGPASSFILE names) and leave it out of the URL.");
    }
    if (!url.empty()) {
        const std::string problem = ServerUrlProblem(url);
        if (!problem.empty()) {
            throw ConfigError("The record server's URL " + ServerUrlShown(url) + " cannot be read: " + problem);
        }
    }
    config.WriteString(kRecordSection, kRecordServerKey, url);
}

}  // namespace diag
