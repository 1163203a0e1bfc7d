#pragma once
// hexor-record-web's settings: its command line, and the configuration
// file it may name (the service's /etc/hexor-record-web/hexor-record-web.conf),
// whose [Web] keys the command line overrides.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "workshop.h"

namespace web {

inline constexpr const char* kDefaultListen = "127.0.0.1:8080";
inline constexpr int kDefaultSessionIdleSeconds = 30 * 60;

struct WebOptions {
    std::string recordServer;  // a libpq URL without user or password
    std::string verifyServer;  // the verifying role's URL; its password from ~/.pgpass or a service file
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string tlsCert;
    std::string tlsKey;
    std::string publicUrl;
    std::chrono::seconds sessionIdle{kDefaultSessionIdleSeconds};
    diag::Workshop workshop;
    bool help = false;
    bool version = false;
};

// The options, or the reason they cannot be used (a message for stderr).
struct ParsedOptions {
    WebOptions options;
    std::string error;
};
ParsedOptions ParseWebOptions(const std::vector<std::string>& args);

// "127.0.0.1:8080", "[::1]:8080", "0.0.0.0:443" into host and port; false
// when it is not HOST:PORT with a port from 1 to 65535.
bool ParseListen(const std::string& text, std::string& host, int& port);

// Why `url` cannot be the record server's (it names a user or a password,
// or libpq cannot read it); empty when it can.
std::string RecordServerUrlProblem(const std::string& url);

std::string WebHelpText();

}  // namespace web
