// Figures of the workshop's record (a program that prints, not a test):
//  - what recording adds to a command: Begin (on disk before the first
//    write) and Complete, each a synchronous commit, in a history that
//    already holds entries;
//  - listing the newest 50 of 100,000 entries, with and without filters,
//    including the opening of the file as tripctl's "history" does it;
//  - opening 100,000 entries for writing, which checks the whole file
//    (quick_check) before anything is written.
// The history is made in a fresh folder under FOLDER (by default the
// system's temporary folder); the disk decides the figures of the commits.
//   history_benchmark [FOLDER]
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "history.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kEntries = 100'000;
constexpr int kRecordings = 200;
constexpr int kListings = 30;

double MillisecondsOf(const std::function<void()>& step)
{
    const Clock::time_point start = Clock::now();
    step();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void PrintFigures(const char* what, std::vector<double> ms, double goal)
{
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    const double p95 = ms[ms.size() * 95 / 100];
    std::printf("%-52s median %8.3f ms  95%% %8.3f ms  max %8.3f ms  (goal <= %.0f ms: %s)\n", what, median, p95,
                ms.back(), goal, p95 <= goal ? "met" : "NOT MET");
}

diag::HistoryRequest Request(int k)
{
    diag::HistoryRequest request;
    request.tool = "history_benchmark";
    request.toolVersion = "1";
    request.port = "COM1";
    request.device = "/dev/ttyUSB0";
    request.identification = "3.0b,Hexor";
    request.vehicle = k % 10 == 0 ? "Van 12" : "Bus " + std::to_string(k % 97);
    request.request = "Send > Calibration";
    request.before = diag::FactoryDefaults();
    return request;
}

// Copies entry 1 until the history holds `count` entries, one second
// apart, in one transaction (the benchmark measures reading, not filling).
void Fill(const std::filesystem::path& file, int count)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    const std::string sql =
        "BEGIN; WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < " + std::to_string(count) +
        ") INSERT INTO entries (time_ms, utc_offset, tool, tool_version, user, host, port, device, identification,"
        " vehicle, request, before, after, outcome, failed_registers)"
        " SELECT time_ms - k * 1000, utc_offset, tool, tool_version, user, host, port, device, identification,"
        " CASE WHEN k % 10 = 0 THEN 'Van 12' ELSE 'Bus ' || (k % 97) END, request, before, after, outcome,"
        " failed_registers FROM n, entries WHERE entries.id = 1; COMMIT;";
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "filling the history failed: %s\n", error);
        std::exit(1);
    }
    sqlite3_close(db);
}

void Recording(const std::filesystem::path& folder)
{
    diag::History history = diag::History::Open(folder);
    std::vector<double> begins;
    std::vector<double> both;
    for (int k = 0; k < kRecordings; ++k) {
        std::int64_t id = 0;
        const double begin = MillisecondsOf([&] { id = history.Begin(Request(k)); });
        const double complete = MillisecondsOf(
            [&] { history.Complete(id, {diag::FactoryDefaults(), diag::Outcome::kSet, {}, std::nullopt}); });
        begins.push_back(begin);
        both.push_back(begin + complete);
    }
    PrintFigures("recording: Begin (before the first write)", begins, 10);
    PrintFigures("recording: Begin + Complete (added to a command)", both, 10);
}

void Listing(const std::filesystem::path& folder, const char* what, const diag::HistoryFilter& filter)
{
    std::vector<double> ms;
    std::size_t found = 0;
    for (int k = 0; k < kListings; ++k) {
        ms.push_back(MillisecondsOf([&] {
            const diag::History history = diag::History::Open(folder, diag::History::Mode::kRead);
            found = history.List(filter).size();
        }));
    }
    PrintFigures(what, ms, 100);
    if (found != 50) std::printf("  (listed %zu entries, expected 50)\n", found);
}

void OpeningForWriting(const std::filesystem::path& folder)
{
    std::vector<double> ms;
    for (int k = 0; k < kListings; ++k) {
        ms.push_back(MillisecondsOf([&] { diag::History::Open(folder, diag::History::Mode::kWrite); }));
    }
    PrintFigures("open for writing (whole-file check), 100,000 entries", ms, 200);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path base = argc > 1 ? argv[1] : std::filesystem::temp_directory_path();
    std::string pattern = (base / "history-benchmark-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path folder = pattern;
    std::printf("history in %s\n", folder.c_str());
    {
        diag::History history = diag::History::Open(folder);
        history.Complete(history.Begin(Request(0)), {diag::FactoryDefaults(), diag::Outcome::kSet, {}, std::nullopt});
    }
    Fill(folder / diag::kHistoryFileName, kEntries - 1);
    Recording(folder);
    const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    OpeningForWriting(folder);
    Listing(folder, "open + newest 50 of 100,000", {"", std::nullopt, 50});
    Listing(folder, "open + newest 50 for a vehicle (1 in 10 match)", {"van", std::nullopt, 50});
    Listing(folder, "open + newest 50 since a day ago", {"", now - 86'400'000, 50});
    Listing(folder, "open + newest 50 since the oldest entry", {"", now - 200'000'000, 50});
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
