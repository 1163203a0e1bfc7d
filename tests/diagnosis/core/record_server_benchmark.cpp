// Figures of the record server (a program that prints, not a test), on a
// PostgreSQL that it starts itself on a unix socket (tests/pg_server.sh,
// with its durable settings: every commit on disk):
//  - one entry uploaded, as after a write: connecting, checking the table,
//    sending the entry and marking it in history.sqlite;
//  - 10,000 waiting entries sent by one upload, as record-sync does it.
//   record_server_benchmark
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core_test_support.h"
#include "history.h"
#include "pg_test_server.h"
#include "record_server.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSingleUploads = 100;
constexpr int kWaiting = 10'000;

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
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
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

void SingleUploads(const std::string& url)
{
    const diag::testing_support::TempFolder folder;
    diag::History history = diag::History::Open(folder.path());
    std::vector<double> ms;
    for (int k = 0; k < kSingleUploads; ++k) {
        history.Complete(history.Begin(Request(k)), {diag::FactoryDefaults(), diag::Outcome::kSet, {}, std::nullopt});
        diag::UploadOutcome outcome;
        ms.push_back(MillisecondsOf([&] { outcome = diag::UploadWaiting(history, url); }));
        if (outcome.sent != 1 || outcome.waiting != 0) {
            std::fprintf(stderr, "upload failed: %s\n", outcome.error.c_str());
            std::exit(1);
        }
    }
    std::sort(ms.begin(), ms.end());
    const double p95 = ms[ms.size() * 95 / 100];
    std::printf("%-44s median %7.2f ms  95%% %7.2f ms  max %7.2f ms  (goal <= 50 ms: %s)\n",
                "one entry uploaded (connect, send, mark)", ms[ms.size() / 2], p95, ms.back(),
                p95 <= 50 ? "met" : "NOT MET");
}

void WaitingUpload(const std::string& url)
{
    const diag::testing_support::TempFolder folder;
    {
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
    std::printf("%-44s %8.0f ms, %6.0f entries/s  (goal <= 10000 ms: %s)\n", "10,000 waiting entries sent", ms,
                kWaiting / (ms / 1000), ms <= 10000 ? "met" : "NOT MET");
}

}  // namespace

int main()
{
    setenv("HEXOR_PG_DURABLE", "1", 1);  // commits on disk, as a real server keeps them
    const diag::testing_support::PgTestServer server;
    if (!server.running()) {
        std::fprintf(stderr, "PostgreSQL could not be started\n");
        return 1;
    }
    SingleUploads(server.Url());
    WaitingUpload(server.Url());
    return 0;
}
