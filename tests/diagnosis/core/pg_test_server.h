#pragma once
// A PostgreSQL server of the test's own (tests/pg_server.sh): a new cluster
// in a temporary folder, listening on a unix socket in it only, stopped
// and removed by the destructor. One per test program: starting takes a
// few seconds.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace diag::testing_support {

class PgTestServer {
public:
    PgTestServer()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "pg-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        folder_ = pattern;
        running_ = Run("start");
    }
    ~PgTestServer()
    {
        if (running_) Run("stop");
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    PgTestServer(const PgTestServer&) = delete;
    PgTestServer& operator=(const PgTestServer&) = delete;

    bool running() const { return running_; }
    bool Stop()
    {
        running_ = !Run("stop");
        return !running_;
    }
    bool Start()
    {
        running_ = Run("start");
        return running_;
    }
    // The database "workshop" as `user` ("hexor": the superuser, trusted;
    // "fitter": signs in with the password "right").
    std::string Url(const std::string& user = "hexor") const
    {
        return "postgresql:///workshop?host=" + folder_.string() + "&user=" + user;
    }
    const std::filesystem::path& folder() const { return folder_; }

    // Runs SQL as the superuser with psql; true when it succeeded.
    bool Sql(const std::string& sql) const
    {
        const std::string psql = "$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)/psql";
        return std::system(("PGOPTIONS='-c client_min_messages=warning' " + psql + " -q -X -v ON_ERROR_STOP=1 -h '" + folder_.string() +
                            "' -U hexor -d workshop -c \"" + sql + "\" > /dev/null")
                               .c_str()) == 0;
    }

private:
    // The script's watcher stops the server should this process end
    // without the destructor (a crash, a timeout's kill).
    bool Run(const char* command) const
    {
        const std::string watch = "HEXOR_PG_WATCH_PID=" + std::to_string(getpid()) + " ";
        return std::system((watch + HEXOR_PG_SERVER_SCRIPT + " " + command + " '" + folder_.string() + "'").c_str()) ==
               0;
    }
    std::filesystem::path folder_;
    bool running_ = false;
};

}  // namespace diag::testing_support
