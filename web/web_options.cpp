/*
 * Turns the command line and an optional configuration file into checked WebOptions.
 * ParseWebOptions reads the file first, then the arguments, and both pass their values through
 * Apply, so a setting follows the same rules wherever it comes from. Check runs last, on the
 * merged result, for rules that need the final values or more than one of them. Problems travel as
 * texts, where an empty string means success, and the first one found stops the parsing.
 */
#include "web_options.h"

#include <libpq-fe.h>

#include <filesystem>
#include <functional>
#include <map>

#include "check_code.h"
#include "config_file.h"
#include "pg_db.h"

namespace web {

namespace {

constexpr const char* kWebSection = "Web";
constexpr int kMaxSessionIdleSeconds = 24 * 60 * 60;

// Accepts plain decimal digits only, without sign or spaces, and leaves `value` untouched on
// failure.
bool ParseNumber(const std::string& text, int low, int high, int& value)
{
    // Nine digits at most reach 999999999, which fits an int, so std::stoi cannot throw for range;
    // the digit check rules out its other exception.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const int number = std::stoi(text);
    if (number < low || number > high) return false;
    value = number;
    return true;
}

// Applies one setting by its option name; an error text when it is wrong.
std::string Apply(WebOptions& o, const std::string& name, const std::string& value)
{
    if (name == "--record-server") {
        o.recordServer = value;
    } else if (name == "--verify-server") {
        o.verifyServer = value;
    } else if (name == "--listen") {
        // ParseListen writes host and port only when the whole text is good, so a wrong value
        // leaves the earlier ones in place.
        if (!ParseListen(value, o.host, o.port)) return "--listen wants HOST:PORT, not \"" + value + "\"";
    } else if (name == "--tls-cert") {
        o.tlsCert = value;
    } else if (name == "--tls-key") {
        o.tlsKey = value;
    } else if (name == "--public-url") {
        // Slashes at the end are dropped, however many there are, so that a path can be added to
        // the address with one slash.
        o.publicUrl = value;
        while (!o.publicUrl.empty() && o.publicUrl.back() == '/') o.publicUrl.pop_back();
    } else if (name == "--session-idle") {
        // Zero is refused as well as anything above a day, which is 86400 seconds.
        int seconds = 0;
        if (!ParseNumber(value, 1, kMaxSessionIdleSeconds, seconds)) {
            return "--session-idle wants seconds from 1 to " + std::to_string(kMaxSessionIdleSeconds);
        }
        o.sessionIdle = std::chrono::seconds(seconds);
    } else {
        return "unknown option " + name + " (--help lists them)";
    }
    return {};
}

// The [Web] keys of the configuration file, by the option they stand for.
const std::map<std::string, std::string>& ConfigKeys()
{
    static const std::map<std::string, std::string> keys = {
        {"RecordServer", "--record-server"}, {"VerifyServer", "--verify-server"}, {"Listen", "--listen"}, {"TlsCert", "--tls-cert"}, {"TlsKey", "--tls-key"}, {"PublicUrl", "--public-url"}, {"SessionIdle", "--session-idle"}};
    return keys;
}

// Applies the [Web] keys that are present, then reads the workshop. An error may leave `o` partly
// filled, so the caller must stop on a non-empty result.
std::string ReadConfig(WebOptions& o, const std::string& file)
{
    std::error_code error;
    // The error_code overload reports a path that cannot be examined as "not there" instead of
    // throwing.
    if (!std::filesystem::is_regular_file(file, error)) return "the configuration file " + file + " is not there";
    const diag::ConfigFile config(file);
    if (config.TooLarge()) return "the configuration file " + file + " is too large";
    for (const auto& [key, option] : ConfigKeys()) {
        const std::string value = config.ReadString(kWebSection, key, "");
        // An empty value counts as not given and keeps the default. The order of the keys does not
        // matter, since each sets fields of its own.
        if (value.empty()) continue;
        const std::string problem = Apply(o, option, value);
        if (!problem.empty()) return file + ", [Web] " + key + ": " + problem;
    }
    o.workshop = diag::ReadWorkshop(config);
    return {};
}

// Expects file and command line to be merged already: a certificate from the file may go with a
// key from the command line.
std::string Check(const WebOptions& o)
{
    if (o.recordServer.empty()) return "--record-server URL is needed (--help)";
    if (std::string problem = RecordServerUrlProblem(o.recordServer); !problem.empty()) {
        return "--record-server: " + problem;
    }
    // Unlike the record server's URL, this one may name a user, because the check signs in with a
    // role of its own. Only a password in the URL is refused.
    if (!o.verifyServer.empty() && !diag::ServerUrlProblem(o.verifyServer).empty()) {
        return "--verify-server: " + diag::ServerUrlProblem(o.verifyServer);
    }
    if (!o.verifyServer.empty() && diag::ServerUrlHoldsPassword(o.verifyServer)) {
        return "--verify-server: the password belongs in ~/.pgpass or a service file, not in the URL";
    }
    // True when exactly one of the two is set; both empty means no HTTPS.
    if (o.tlsCert.empty() != o.tlsKey.empty()) return "--tls-cert and --tls-key go together";
    if (!o.publicUrl.empty()) {
        if (std::string problem = diag::WebAddressProblem(o.publicUrl); !problem.empty()) return "--public-url: " + problem;
    }
    return {};
}

}  // namespace

bool ParseListen(const std::string& text, std::string& host, int& port)
{
    // The last colon separates the port, so "[::1]:8080" splits into "[::1]" and "8080". A text
    // that begins with its only colon has no host and is refused.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string name = text.substr(0, colon);
    if (name.front() == '[') {
        // At least one character must stand between the brackets, which are removed: "[::1]" gives
        // the host "::1".
        if (name.size() < 3 || name.back() != ']') return false;
        name = name.substr(1, name.size() - 2);
    } else if (name.find(':') != std::string::npos) {
        // Without brackets a further colon would leave it unclear where the host ends, so
        // "::1:8080" is refused.
        return false;
    }
    int number = 0;
    // An empty port fails in ParseNumber, while 0 is allowed and asks for any free port.
    if (!ParseNumber(text.substr(colon + 1), 0, 65535, number)) return false;
    host = name;
    port = number;
    return true;
}

// Adds to the general URL check that nobody's identity is fixed in the URL, since sessions sign in
// under the person's own role.
std::string RecordServerUrlProblem(const std::string& url)
{
    if (std::string problem = diag::ServerUrlProblem(url); !problem.empty()) return problem;
    char* error = nullptr;
    // The result holds values only for what the text itself names, without defaults from the
    // environment. It is null when parsing fails; the loop and PQconninfoFree both accept that.
    PQconninfoOption* options = PQconninfoParse(url.c_str(), &error);
    PQfreemem(error);
    std::string problem;
    for (const PQconninfoOption* o = options; o != nullptr && o->keyword != nullptr; ++o) {
        const std::string keyword = o->keyword;
        // An option named with an empty value counts as not set.
        const bool set = o->val != nullptr && *o->val != '\0';
        if (set && (keyword == "user" || keyword == "password" || keyword == "passfile" || keyword == "service")) {
            problem = "the URL names no " + keyword + ": the web signs in as each person, with their own";
        }
    }
    // `problem` holds its own copy of the keyword, so the array can be released before returning.
    PQconninfoFree(options);
    return problem;
}

// With --help or --version the result returns before Check, so neither needs a record server. The
// caller looks at `error` and these flags before using the options.
ParsedOptions ParseWebOptions(const std::vector<std::string>& args)
{
    ParsedOptions parsed;
    WebOptions& o = parsed.options;
    // The configuration file first, so that the command line overrides it.
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--config") {
            parsed.error = ReadConfig(o, args[i + 1]);
            if (!parsed.error.empty()) return parsed;
        }
    }
    // Each option with its value: two arguments a step.
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            return parsed;
        }
        if (arg == "--version") {
            o.version = true;
            return parsed;
        }
        if (i + 1 >= args.size()) {
            // Reached by the last argument when no value follows it, including a final --config,
            // which the first loop passes over.
            parsed.error = arg.rfind("--", 0) == 0 ? arg + " needs a value" : "unexpected argument \"" + arg + "\"";
            return parsed;
        }
        // The file was read in the first loop; here --config and its value are only stepped over.
        if (arg != "--config") parsed.error = Apply(o, arg, args[i + 1]);
        if (!parsed.error.empty()) return parsed;
    }
    parsed.error = Check(o);
    return parsed;
}

std::string WebHelpText()
{
    // The defaults named in this text are written by hand and must be changed together with those
    // in WebOptions.
    return "Usage: hexor-record-web --record-server URL [options]\n"
           "The fleet owners' view of the workshop's shared record, in a browser: each person signs in\n"
           "with their own PostgreSQL role and sees what the server's row policies let that role read.\n"
           "\n"
           "Options:\n"
           "  --record-server URL  the record server (libpq URL or key=value text) without user or\n"
           "                       password: the web signs in as the person\n"
           "  --verify-server URL  the record server as the read-only role that checks certificates\n"
           "                       at /verify/CODE (its password from ~/.pgpass or a service file);\n"
           "                       without it /verify/ answers that checking is not offered\n"
           "  --listen HOST:PORT   where to listen (default 127.0.0.1:8080, this PC only; port 0: any\n"
           "                       free port, named on the first line of output)\n"
           "  --tls-cert FILE      HTTPS with this certificate (PEM; with --tls-key)\n"
           "  --tls-key FILE       the certificate's private key (PEM)\n"
           "  --public-url URL     the web's address as others reach it, printed on certificates\n"
           "  --session-idle SECONDS  a session ends after this idle time (default 1800)\n"
           "  --config FILE        read these settings from the [Web] section of FILE (RecordServer,\n"
           "                       VerifyServer, Listen, TlsCert, TlsKey, PublicUrl, SessionIdle) and\n"
           "                       the workshop from its [Workshop] section; options given override it\n"
           "  --help               show this help and exit\n"
           "  --version            show the version and exit\n";
}

}  // namespace web
