/*
 * Checks web::ParseWebOptions through the helper Parse. One test reads back given and default
 * values, the other goes through command lines that must be refused and looks for a telling part
 * of the error message.
 */
#include <gtest/gtest.h>

#include "web_options.h"

namespace {

web::ParsedOptions Parse(std::vector<std::string> args) { return web::ParseWebOptions(args); }

TEST(WebOptions, ReadsTheCommandLine)
{
    // The brackets around the IPv6 address separate it from the port and are not part of the host,
    // and the final slash of the public URL is dropped.
    const web::ParsedOptions p =
        Parse({"--record-server", "postgresql://db.example/workshop", "--listen", "[::1]:8443", "--tls-cert", "c.pem",
               "--tls-key", "k.pem", "--public-url", "https://records.example/", "--session-idle", "60"});
    // An assertion, because the option values mean nothing once parsing has failed.
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.options.host, "::1");
    EXPECT_EQ(p.options.port, 8443);
    EXPECT_EQ(p.options.publicUrl, "https://records.example");
    EXPECT_EQ(p.options.sessionIdle, std::chrono::seconds(60));
    const web::ParsedOptions defaults = Parse({"--record-server", "host=db dbname=workshop"});
    ASSERT_EQ(defaults.error, "");
    EXPECT_EQ(defaults.options.host, "127.0.0.1");
    EXPECT_EQ(defaults.options.port, 8080);
    EXPECT_EQ(defaults.options.sessionIdle, std::chrono::seconds(1800));
}

TEST(WebOptions, RefusesWhatCannotBeUsed)
{
    // A row breaks one rule and is otherwise acceptable, so that its message is not hidden by
    // another. "::1:8080" lacks the brackets that "[::1]:8443" has, 70000 is above the highest
    // port 65535, and a certificate is given without its key.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{}, "--record-server URL is needed"},
        {{"--record-server", "postgresql://fitter@db/workshop"}, "names no user"},
        {{"--record-server", "postgresql://db/workshop?password=x"}, "names no password"},
        {{"--record-server", "host=db user=fitter"}, "names no user"},
        {{"--record-server", "service=records"}, "names no service"},
        {{"--record-server", "host=db", "--listen", "8080"}, "--listen wants HOST:PORT"},
        {{"--record-server", "host=db", "--listen", "::1:8080"}, "--listen wants HOST:PORT"},
        {{"--record-server", "host=db", "--listen", "localhost:70000"}, "--listen wants HOST:PORT"},
        {{"--record-server", "host=db", "--tls-cert", "c.pem"}, "go together"},
        {{"--record-server", "host=db", "--session-idle", "0"}, "--session-idle wants seconds"},
        {{"--record-server", "host=db", "--verify-server", "postgresql://v:secret@db/w"}, "belongs in ~/.pgpass"},
        {{"--record-server", "host=db", "--frobnicate", "1"}, "unknown option --frobnicate"},
        {{"--record-server"}, "--record-server needs a value"},
        {{"--config", "/nonexistent/web.conf"}, "is not there"},
    };
    for (const auto& c : cases) {
        const web::ParsedOptions p = Parse(c.args);
        // A substring is enough, so the wording around it may change; p.error is printed when the
        // part is missing.
        EXPECT_NE(p.error.find(c.error), std::string::npos) << p.error;
    }
}

}  // namespace
