// Figures of the record server (a program that prints, not a test), on a
// PostgreSQL that it starts itself on a unix socket (tests/pg_server.sh,
// with its durable settings: every commit on disk):
//  - one entry uploaded, as after a write: connecting, checking the table,
//    sending the entry and marking it in history.sqlite;
//  - 10,000 waiting entries sent by one upload, as record-sync does it, by
//    a PC role under the row policies, every revision kept;
//  - ten PCs (roles of their own) sending 1,000 entries each at once:
//    nothing lost, nothing twice;
//  - with 1,000,000 entries on the server: the newest 50 (with the count of
//    the others, as history --server gives it), one vehicle's entries, and
//    every entry streamed, each with the program's peak memory.
//   record_server_benchmark
#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core_test_support.h"
#include "history.h"
#include "pg_db.h"
#include "pg_test_server.h"
#include "record_server.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSingleUploads = 100;
// The printed labels spell out this number and those below as text, so a change here needs the
// same change there.
constexpr int kWaiting = 10'000;
constexpr int kPcs = 10;
constexpr int kPerPc = 1'000;
constexpr int kServerEntries = 1'000'000;

// The program's peak resident memory so far, in MB.
double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. The figure is a high-water mark that never falls, so
    // each reading includes what earlier steps used. The PostgreSQL processes are not counted.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Runs the SQL on a connection of its own and ends the program on failure. std::exit does not
// destroy main's locals, so the server is then left to the script's watcher.
void Sql(const std::string& url, const std::string& sql)
{
    try {
        diag::pg::Connection connection = diag::pg::Connection::Open(url, 3);
        // FillServer sends its million-row insert through here as one call, which needs a long
        // wait for the answer.
        connection.SetAnswerTimeout(std::chrono::minutes(10));
        connection.Exec(sql);
    } catch (const diag::RecordServerError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        std::exit(1);
    }
}

// The steady clock is not moved by changes to the system time. A step hands back its results
// through the variables it captures.
double MillisecondsOf(const std::function<void()>& step)
{
    const Clock::time_point start = Clock::now();
    step();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

diag::HistoryRequest Request(int k)
{
    diag::HistoryRequest request;
    request.tool = "record_server_benchmark";
    request.toolVersion = "1";
    request.port = "COM1";
    request.device = "/dev/ttyUSB0";
    request.identification = "3.0b,Hexor";
    request.vehicle = "Van " + std::to_string(k);
    request.request = "Send > Calibration";
    request.before = diag::FactoryDefaults();
    return request;
}

// Copies entry 1 (with new UUIDs) until the history holds `count` waiting
// entries, in one transaction: the benchmark measures sending, not filling.
void Fill(const std::filesystem::path& file, int count)
{
    // Entry 1 must already be in the file, since every copy is selected from it; without it the
    // insert would add nothing and still succeed.
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // The numbers run from 2 to count, so with entry 1 the history holds exactly count entries:
    // 1,000 means 999 copies. Each copy gets a time one second after the last and a random UUID in
    // the version 4 layout.
    const std::string sql =
        "BEGIN; WITH RECURSIVE n(k) AS (SELECT 2 UNION ALL SELECT k + 1 FROM n WHERE k < " + std::to_string(count) +
        ") INSERT INTO entries (time_ms, utc_offset, tool, tool_version, user, host, port, device, identification,"
        " vehicle, request, before, after, outcome, failed_registers, uuid)"
        " SELECT time_ms + k * 1000, utc_offset, tool, tool_version, user, host, port, device, identification,"
        " 'Van ' || k, request, before, before, 'set', '',"
        " lower(hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)), 2) || '-a'"
        " || substr(hex(randomblob(2)), 2) || '-' || hex(randomblob(6))) FROM n, entries WHERE entries.id = 1;"
        " COMMIT;";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "filling the history failed: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    sqlite3_close(db);
}

// Each round records one completed entry untimed and then times its upload alone. The connection
// is opened anew within that time, as after a real write.
void SingleUploads(const std::string& url)
{
    const diag::testing_support::TempFolder folder;
    diag::History history = diag::History::Open(folder.path());
    std::vector<double> ms;
    for (int k = 0; k < kSingleUploads; ++k) {
        history.Complete(history.Begin(Request(k)), {diag::FactoryDefaults(), diag::Outcome::kSet, {}, std::nullopt});
        diag::UploadOutcome outcome;
        ms.push_back(MillisecondsOf([&] { outcome = diag::UploadWaiting(history, url); }));
        // Exactly one entry may go out per round; more would mean that an earlier round's entry
        // had not been marked as sent.
        if (outcome.sent != 1 || outcome.waiting != 0) {
            std::fprintf(stderr, "upload failed: %s\n", outcome.error.c_str());
            std::exit(1);
        }
    }
    std::sort(ms.begin(), ms.end());
    // With 100 uploads this is index 95 of the sorted times, so four uploads were slower. The goal
    // is judged by this value, not by the median.
    const double p95 = ms[ms.size() * 95 / 100];
    std::printf("%-44s median %7.2f ms  95%% %7.2f ms  max %7.2f ms  (goal <= 50 ms: %s)\n",
                "one entry uploaded (connect, send, mark)", ms[ms.size() / 2], p95, ms.back(),
                p95 <= 50 ? "met" : "NOT MET");
}

void WaitingUpload(const std::string& url)
{
    // The server already holds the entries of SingleUploads, so the check at the end compares the
    // growth and not the total.
    const std::int64_t before = static_cast<std::int64_t>(diag::RecordServer::Connect(url).List({}).size());
    const diag::testing_support::TempFolder folder;
    {
        // The inner scope closes the history before Fill writes to the same file through SQLite
        // directly.
        diag::History history = diag::History::Open(folder.path());
        history.Begin(Request(1));
    }
    Fill(folder / diag::kHistoryFileName, kWaiting);
    diag::History history = diag::History::Open(folder.path());
    diag::UploadOutcome outcome;
    const double ms = MillisecondsOf([&] { outcome = diag::UploadWaiting(history, url); });
    if (outcome.sent != kWaiting || outcome.waiting != 0) {
        std::fprintf(stderr, "upload of the waiting entries failed: %s\n", outcome.error.c_str());
        std::exit(1);
    }
    // The rate comes from milliseconds: 10,000 entries in 5,000 ms are 2,000 entries/s.
    std::printf("%-44s %8.0f ms, %6.0f entries/s  (goal <= 10000 ms: %s)\n",
                "10,000 waiting entries sent (PC role)", ms, kWaiting / (ms / 1000), ms <= 10000 ? "met" : "NOT MET");
    // The outcome is only the sender's own account; this second count asks the server what it
    // holds.
    const auto after = static_cast<std::int64_t>(diag::RecordServer::Connect(url).List({}).size());
    if (after - before != kWaiting) {
        std::fprintf(stderr, "the server holds %lld new entries, not %d\n", static_cast<long long>(after - before),
                     kWaiting);
        std::exit(1);
    }
}

// Prepares a history and a role for each PC one after the other, and only then starts the clock
// and the threads, so that filling and role creation stay out of the figure.
void TenPcsAtOnce(const diag::testing_support::PgTestServer& server)
{
    std::vector<diag::testing_support::TempFolder> folders(kPcs);
    for (int pc = 0; pc < kPcs; ++pc) {
        {
            diag::History history = diag::History::Open(folders[static_cast<std::size_t>(pc)].path());
            history.Begin(Request(pc));
        }
        Fill(folders[static_cast<std::size_t>(pc)] / diag::kHistoryFileName, kPerPc);
        Sql(server.Url(), "CREATE ROLE bench_pc" + std::to_string(pc) + " LOGIN IN ROLE hexor_pc");
    }
    diag::pg::Connection owner = diag::pg::Connection::Open(server.Url(), 3);
    const std::string before = owner.Exec("SELECT count(*) FROM hexor_record").Text(0, 0);
    // Sized before the threads start: each writes only its own element and the vector never
    // reallocates, so no lock is needed.
    std::vector<diag::UploadOutcome> outcomes(kPcs);
    std::vector<std::thread> pcs;
    const double ms = MillisecondsOf([&] {
        for (int pc = 0; pc < kPcs; ++pc) {
            // pc is captured by value because the loop changes it while the threads run; the rest
            // is shared by reference and outlives the joins.
            pcs.emplace_back([&, pc] {
                diag::History history = diag::History::Open(folders[static_cast<std::size_t>(pc)].path());
                outcomes[static_cast<std::size_t>(pc)] =
                    diag::UploadWaiting(history, server.Url("bench_pc" + std::to_string(pc)));
            });
        }
        // Joining inside the timed step makes the figure the time until the slowest PC is done,
        // and makes the outcomes ready to read below.
        for (std::thread& t : pcs) t.join();
    });
    for (const diag::UploadOutcome& o : outcomes) {
        if (o.sent != kPerPc || o.waiting != 0 || o.refused != 0) {
            std::fprintf(stderr, "a PC's upload failed: %s (%s)\n", diag::UploadSummary(o).c_str(), o.error.c_str());
            std::exit(1);
        }
    }
    const std::int64_t added = std::stoll(owner.Exec("SELECT count(*) FROM hexor_record").Text(0, 0)) - std::stoll(before);
    // True only if no UUID has a second revision, so an entry stored twice would show. It covers
    // the entries of the earlier steps too, and PostgreSQL returns the answer as "t" or "f".
    const std::string distinct =
        owner.Exec("SELECT count(DISTINCT uuid) = count(*) FROM hexor_record_revision").Text(0, 0);
    std::printf("%-44s %8.0f ms, %lld entries arrived of %d, each once: %s\n", "ten PCs sending 1,000 each at once",
                ms, static_cast<long long>(added), kPcs * kPerPc, added == kPcs * kPerPc && distinct == "t" ? "yes" : "NO");
}

// 1,000,000 entries made on the server itself (the triggers are off for
// the filling only: the benchmark measures reading).
void FillServer(const std::string& url)
{
    // Vehicles repeat every 5,000 rows, which gives each of them 200 entries, the number in the
    // VAN-4242 label. ANALYZE comes last so that the planner has statistics for the filled table
    // before Reading starts.
    Sql(url, "ALTER TABLE hexor_record DISABLE TRIGGER USER;"
             "INSERT INTO hexor_record (uuid, local_id, time_ms, utc_offset, tool, tool_version, \"user\", host, port,"
             " device, identification, vehicle, request, before, after, outcome, failed_registers, revision)"
             " SELECT gen_random_uuid(), k, 1700000000000 + k * 1000, 0, 'tripctl', '1', 'fitter', 'bench' || (k % 10),"
             " 'COM1', '/dev/ttyUSB0', '3.0b,Hexor', 'VAN-' || (k % 5000), 'apply fleet.s_u', NULL, NULL, 'set', '', 1"
             " FROM generate_series(1, " +
                 std::to_string(kServerEntries) +
                 ") k;"
                 "ALTER TABLE hexor_record ENABLE TRIGGER USER; ANALYZE hexor_record");
}

// Times five runs of one query over a single connection, so connecting is not in the figures. The
// callback only counts rows and keeps none, which leaves the peak memory to the reading itself.
void Reading(const std::string& url, const char* what, const diag::HistoryFilter& filter, bool countMore)
{
    diag::RecordServer server = diag::RecordServer::Connect(url);
    std::int64_t rows = 0;
    std::int64_t more = 0;
    std::vector<double> ms;
    for (int run = 0; run < 5; ++run) {
        // Reset for each run, so the row count printed is that of the last run and not the sum of
        // five.
        rows = 0;
        ms.push_back(MillisecondsOf([&] { more = server.Each(
                                              filter, [&rows](const diag::ServerEntry&) { ++rows; }, countMore); }));
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-44s median %8.1f ms  max %8.1f ms, %lld rows (+%lld more), peak %6.1f MB\n", what,
                ms[ms.size() / 2], ms.back(), static_cast<long long>(rows), static_cast<long long>(more),
                PeakMegabytes());
}

}  // namespace

int main()
{
    // Must come before the server is constructed: its start script is run as a child process and
    // inherits the environment as it is then.
    setenv("HEXOR_PG_DURABLE", "1", 1);  // commits on disk, as a real server keeps them
    const diag::testing_support::PgTestServer server;
    if (!server.running()) {
        std::fprintf(stderr, "PostgreSQL could not be started\n");
        return 1;
    }
    try {
        // Setup comes before the steps below because they create roles in hexor_pc and fill
        // hexor_record.
        diag::RecordServer::Connect(server.Url()).Setup();
    } catch (const diag::RecordServerError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    Sql(server.Url(), "CREATE ROLE bench_bay LOGIN IN ROLE hexor_pc");
    SingleUploads(server.Url("bench_bay"));
    WaitingUpload(server.Url("bench_bay"));
    TenPcsAtOnce(server);
    // Comes after the uploads, since WaitingUpload lists the whole table into memory twice and
    // would otherwise load the million entries too.
    FillServer(server.Url());
    std::printf("%-44s %6.1f MB\n", "peak memory before reading", PeakMegabytes());
    const std::string pc = server.Url("bench_bay");
    Reading(pc, "newest 50 of 1,000,000, with the count", {"", std::nullopt, 50, std::nullopt}, true);
    Reading(pc, "newest 50 of 1,000,000", {"", std::nullopt, 50, std::nullopt}, false);
    // The third value is the number of newest entries wanted, and 0 sets no limit. This returns
    // all 200 entries of the vehicle, while the next call asks for 50 and leaves 150 to the count.
    Reading(pc, "one vehicle's entries (VAN-4242, 200)", {"van-4242", std::nullopt, 0, std::nullopt}, false);
    Reading(pc, "one vehicle's newest 50, with the count", {"van-4242", std::nullopt, 50, std::nullopt}, true);
    // Stays last because the peak never falls. It streams 1,020,100 entries: the million made on
    // the server, 100 single uploads and twice 10,000 from the other two steps.
    Reading(pc, "every entry streamed (--all)", {"", std::nullopt, 0, std::nullopt}, false);
    return 0;
}
