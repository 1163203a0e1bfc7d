// The workshop's record: entries begun before a write and completed after
// it, listed and shown; several processes at once; files that cannot be
// written or read are reported and left as they are.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <ctime>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <tuple>

#include "core_test_support.h"
#include "history.h"

namespace diag {
namespace {

using testing_support::FileSizeLimit;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::With;
using testing_support::WriteBytes;
using Reason = HistoryError::Reason;

// Fills the fields that the tests share; a test that needs a fleet, an instrument time or a time
// to set puts it on the returned copy before Begin. The setup before the write is the factory
// defaults, which is what the tests compare an entry's `before` with.
HistoryRequest Request(const std::string& vehicle, const std::string& what)
{
    HistoryRequest request;
    request.tool = "tripctl";
    request.toolVersion = "1.0.0";
    request.port = "COM1";
    request.device = "/dev/ttyUSB0";
    request.identification = "Hexor 2.1";
    request.vehicle = vehicle;
    request.request = what;
    request.before = FactoryDefaults();
    return request;
}

// `after` without a value means that the setup after the write is not known. `failed` takes
// register numbers: {7, 12} reads as "E07, E12" in the outcome's text.
HistoryCompletion Done(std::optional<SetupRecord> after, Outcome outcome, std::vector<int> failed,
                       std::optional<std::string> timeSet = std::nullopt)
{
    return {std::move(after), outcome, std::move(failed), std::move(timeSet)};
}

// The kOther returned after an opening that succeeded cannot pass for the real reason, as the
// failure has been added by then.
Reason ReasonOfOpen(const std::filesystem::path& folder, History::Mode mode = History::Mode::kWrite)
{
    try {
        History::Open(folder, mode);
    } catch (const HistoryError& e) {
        return e.reason();
    }
    ADD_FAILURE() << "the history opened";
    return Reason::kOther;
}

// Runs `body` in a child process; its result is the child's exit status.
int InChild(const std::function<int()>& body)
{
    const pid_t child = fork();
    // _exit ends the child here: it neither runs on into the remaining tests nor flushes output
    // buffers copied from the parent, which would print them twice. Just the low eight bits of the
    // result reach the parent.
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

// The files in `folder` that hold anything, with their bytes. SQLite may
// leave an empty journal and its shared-memory index (no data) beside a
// file it could not use.
struct FolderContents {
    explicit FolderContents(const std::filesystem::path& folder)
    {
        for (const auto& file : std::filesystem::directory_iterator(folder)) {
            std::string bytes = ReadBytes(file.path());
            if (!bytes.empty() && !file.path().string().ends_with("-shm")) files[file.path().filename().string()] = std::move(bytes);
        }
    }
    bool operator==(const FolderContents&) const = default;
    std::map<std::string, std::string> files;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the namespace of FolderContents. Names and sizes are printed in place of the bytes, which would
// be whole databases.
void PrintTo(const FolderContents& contents, std::ostream* out)
{
    for (const auto& [name, bytes] : contents.files) *out << name << " (" << bytes.size() << " bytes) ";
}

TEST(HistoryTest, BeginCompleteListAndGet)
{
    TempFolder folder;
    History history = History::Open(folder.path());
    const std::int64_t first = history.Begin(Request("VAN 12", "apply van.s_u"));
    history.Complete(first, Done(With({{7, 3}}), Outcome::kSet, {}));
    HistoryRequest clock = Request("Bus 3", "set-clock");
    clock.instrumentTime = "101500";
    // The time recorded at the beginning is provisional: the completion below brings 101503, and
    // that is what the entry holds at the end.
    clock.timeSet = "101502";
    const std::int64_t second = history.Begin(clock);
    history.Complete(second, Done(std::nullopt, Outcome::kFailed, {7, 12}, "101503"));

    const std::vector<HistoryEntry> all = history.List({});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].id, second);  // newest first
    EXPECT_EQ(all[1].id, first);

    const std::optional<HistoryEntry> e = history.Get(first);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->vehicle, "VAN 12");
    EXPECT_EQ(e->request, "apply van.s_u");
    EXPECT_EQ(e->tool, "tripctl");
    EXPECT_EQ(e->port, "COM1");
    EXPECT_EQ(e->before, FactoryDefaults());
    EXPECT_EQ(e->after, With({{7, 3}}));
    EXPECT_EQ(e->outcome, Outcome::kSet);
    EXPECT_FALSE(e->user.empty());
    // A minute of slack covers a slow machine and still tells milliseconds from seconds. The cast
    // loses nothing: about 1.7e12 is far below 2^53, up to which a double holds whole numbers
    // exactly.
    EXPECT_NEAR(static_cast<double>(e->timeMs),
                static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count()),
                60'000.0);

    const std::optional<HistoryEntry> c = history.Get(second);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(OutcomeText(*c), "failed: E07, E12");
    EXPECT_EQ(c->instrumentTime, "101500");
    EXPECT_EQ(c->timeSet, "101503");
    EXPECT_FALSE(c->after.has_value());
    EXPECT_FALSE(history.Get(second + 100).has_value());
}

TEST(HistoryTest, FiltersOnVehicleTimeAndCount)
{
    TempFolder folder;
    History history = History::Open(folder.path());
    for (int k = 0; k < 5; ++k) history.Begin(Request(k % 2 == 0 ? "Van 12" : "Bus 3", "send " + std::to_string(k)));
    const auto requests = [&](const HistoryFilter& filter) {
        std::vector<std::string> out;
        for (const HistoryEntry& e : history.List(filter)) out.push_back(e.request);
        return out;
    };
    EXPECT_EQ(requests({.vehicle = "van 12"}), (std::vector<std::string>{"send 4", "send 2", "send 0"}));
    EXPECT_EQ(requests({.limit = 2}), (std::vector<std::string>{"send 4", "send 3"}));
    EXPECT_EQ(requests({.vehicle = "VAN 12", .limit = 1}), (std::vector<std::string>{"send 4"}));
    EXPECT_EQ(requests({.vehicle = "lorry"}), std::vector<std::string>{});
    // The bounds come from the recorded entries and not from a clock read here, so the results do
    // not depend on how long the five Begins took.
    const std::int64_t newest = history.List({}).front().timeMs;
    const std::int64_t oldest = history.List({}).back().timeMs;
    EXPECT_EQ(requests({.sinceMs = newest + 1}), std::vector<std::string>{});
    EXPECT_EQ(requests({.sinceMs = newest - 3'600'000}).size(), 5u);
    // "until" is the end, exclusive.
    EXPECT_EQ(requests({.untilMs = oldest}), std::vector<std::string>{});
    EXPECT_EQ(requests({.untilMs = newest + 1}).size(), 5u);
    EXPECT_EQ(requests({.vehicle = "Bus 3", .sinceMs = oldest, .untilMs = newest + 1}), (std::vector<std::string>{"send 3", "send 1"}));
}

// The vehicle filter takes the whole name, in any case; '*' stands for
// any text, and no other character is special.
TEST(HistoryTest, VehicleFilterMatchesTheWholeName)
{
    TempFolder folder;
    History history = History::Open(folder.path());
    // The names are near misses of each other: VAN-1 begins VAN-10 and VAN-19, '_' and '%' are the
    // wildcards of SQL's LIKE, a backslash is its customary escape, and the empty name is reached
    // by "*" and by no other pattern below.
    for (const char* vehicle : {"VAN-3", "VAN-30", "VAN-1", "VAN-10", "VAN-19", "van_3", "VAN%3", "Bus 3", "VAN\\3", ""}) {
        history.Begin(Request(vehicle, "send"));
    }
    const auto vehicles = [&](const std::string& filter) {
        std::set<std::string> out;
        for (const HistoryEntry& e : history.List({.vehicle = filter})) out.insert(e.vehicle);
        return out;
    };
    // "van*3*" finds VAN-3, where the last '*' stands for no text at all, and VAN-30, where it
    // stands for "0"; Bus 3 does not begin with "van". The blank in "VAN-3 " counts as a
    // character: the filter is not trimmed.
    const std::vector<std::pair<std::string, std::set<std::string>>> cases = {
        {"VAN-3", {"VAN-3"}},
        {"van-3", {"VAN-3"}},
        {"VAN-1", {"VAN-1"}},
        {"VAN-1*", {"VAN-1", "VAN-10", "VAN-19"}},
        {"*3", {"VAN-3", "van_3", "VAN%3", "Bus 3", "VAN\\3"}},
        {"van*3*", {"VAN-3", "VAN-30", "van_3", "VAN%3", "VAN\\3"}},
        {"VAN_3", {"van_3"}},
        {"VAN%3", {"VAN%3"}},
        {"VAN\\3", {"VAN\\3"}},
        {"VAN", {}},
        {"AN-3", {}},
        {"VAN-3 ", {}},
    };
    for (const auto& [filter, expected] : cases) EXPECT_EQ(vehicles(filter), expected) << filter;
    // "*" and no filter both give the ten entries, the one with an empty vehicle included: an
    // empty filter means any vehicle, not a vehicle without a name.
    EXPECT_EQ(history.List({.vehicle = "*"}).size(), 10u);
    EXPECT_EQ(history.List({}).size(), 10u);
}

// The fleet filter follows the vehicle's rule (the whole name, any case,
// '*' for any text) and narrows the vehicle's.
TEST(HistoryTest, FleetFilterMatchesTheWholeNameBesideTheVehicle)
{
    TempFolder folder;
    History history = History::Open(folder.path());
    const std::vector<std::pair<const char*, const char*>> made = {
        {"VAN-1", "North Fleet"}, {"VAN-2", "North Fleet 2"}, {"VAN-3", "south_fleet"}, {"VAN-4", "South%Fleet"}, {"BUS-1", "North Fleet"}, {"VAN-5", ""}};
    for (const auto& [vehicle, fleet] : made) {
        HistoryRequest request = Request(vehicle, "send");
        request.fleet = fleet;
        history.Begin(request);
    }
    const auto vehicles = [&](const std::string& vehicle, const std::string& fleet) {
        std::set<std::string> out;
        for (const HistoryEntry& e : history.List({.vehicle = vehicle, .fleet = fleet})) out.insert(e.vehicle);
        return out;
    };
    // Were '_' or '%' a wildcard, the rows for VAN-3 and VAN-4 would each return both vans. "*"
    // also takes in VAN-5, whose fleet is the empty text. In the last row the bus exists, but not
    // in a southern fleet, so both filters must hold.
    const std::vector<std::tuple<std::string, std::string, std::set<std::string>>> cases = {
        {"", "north fleet", {"VAN-1", "BUS-1"}},
        {"", "North Fleet*", {"VAN-1", "VAN-2", "BUS-1"}},
        {"", "North", {}},
        {"", "SOUTH_FLEET", {"VAN-3"}},
        {"", "South_Fleet", {"VAN-3"}},  // '_' is no wildcard
        {"", "South%Fleet", {"VAN-4"}},
        {"", "*", {"VAN-1", "VAN-2", "VAN-3", "VAN-4", "BUS-1", "VAN-5"}},
        {"VAN*", "North Fleet", {"VAN-1"}},
        {"BUS-1", "South*", {}},
    };
    for (const auto& [vehicle, fleet, expected] : cases) {
        EXPECT_EQ(vehicles(vehicle, fleet), expected) << vehicle << " / " << fleet;
    }
    EXPECT_EQ(history.List({}).size(), made.size());
}

// An entry is "uploaded" while the server holds its last revision: from
// the upload of its completion on, not between its Begin and Complete.
TEST(HistoryTest, AnEntryIsUploadedWhileTheServerHoldsItsLastRevision)
{
    TempFolder folder;
    History history = History::Open(folder.path());
    const std::int64_t id = history.Begin(Request("Van 12", "send"));
    EXPECT_FALSE(history.Get(id)->uploaded);
    history.MarkUploaded(history.Waiting(0));
    EXPECT_TRUE(history.Get(id)->uploaded);
    // Completing changes an entry that has been uploaded, so the server is a revision behind and
    // the mark falls until what is waiting is marked again. Get and List have to agree on it.
    history.Complete(id, Done(FactoryDefaults(), Outcome::kSet, {}));
    EXPECT_FALSE(history.Get(id)->uploaded);
    EXPECT_FALSE(history.List({}).at(0).uploaded);
    history.MarkUploaded(history.Waiting(0));
    EXPECT_TRUE(history.Get(id)->uploaded);
    EXPECT_TRUE(history.List({}).at(0).uploaded);
}

// A process that dies between its Begin and its Complete leaves an entry
// that lists as unfinished.
TEST(HistoryTest, EntryNeverCompletedIsUnfinished)
{
    TempFolder folder;
    // Creates the history before the fork and lets go of it at once: an SQLite connection must not
    // be carried from a parent into its child.
    History::Open(folder.path());
    const int status = InChild([&] {
        History history = History::Open(folder.path());
        history.Begin(Request("Van 12", "send Calibration"));
        _exit(0);  // no Complete, no clean close
        return 1;
    });
    ASSERT_EQ(status, 0);
    // The entry is found only if Begin had put it in the file by the time it returned, as the
    // child did nothing more.
    const std::vector<HistoryEntry> entries = History::Open(folder.path()).List({});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].outcome, Outcome::kUnfinished);
    EXPECT_EQ(OutcomeText(entries[0]), "unfinished");
    EXPECT_EQ(entries[0].before, FactoryDefaults());
    EXPECT_FALSE(entries[0].after.has_value());
}

TEST(HistoryTest, OutcomesKeepTheirNames)
{
    TempFolder folder;
    History history = History::Open(folder.path());
    for (const Outcome outcome :
         {Outcome::kSet, Outcome::kFailed, Outcome::kInterrupted, Outcome::kContactLost, Outcome::kCalledOff,
          Outcome::kVerified}) {
        const std::int64_t id = history.Begin(Request("", "send"));
        history.Complete(id, Done(std::nullopt, outcome, {}));
        EXPECT_EQ(history.Get(id)->outcome, outcome) << OutcomeName(outcome);
    }
    EXPECT_THROW(history.Complete(999, Done(std::nullopt, Outcome::kSet, {})), HistoryError);
}

// Two processes record at the same time, each its own entries: every one
// of them is there, whole.
TEST(HistoryTest, TwoProcessesRecordingAtOnceLoseNothing)
{
    TempFolder folder;
    History::Open(folder.path());
    constexpr int kEach = 150;
    const int failed = testing_support::FailedInProcessesAtOnce(2, [&](int p) {
        try {
            // Each write may have to wait for the other process's lock; a timeout as short as the
            // 50 milliseconds of the lock test could end in kBusy here and count as a failure.
            History history = History::Open(folder.path(), History::Mode::kWrite, {std::chrono::seconds(60)});
            for (int k = 0; k < kEach; ++k) {
                const std::int64_t id = history.Begin(Request("P" + std::to_string(p), std::to_string(k)));
                // The value is derived from the request's number, so the reader below can
                // recompute it: the entry with request "149" must hold 149 in register 7. The
                // remainder by 200 keeps it below 256 should kEach grow.
                history.Complete(id, Done(With({{7, k % 200}}), Outcome::kSet, {}));
            }
        } catch (const HistoryError&) {
            return 2;
        }
        return 0;
    });
    EXPECT_EQ(failed, 0);
    // Vehicle and number together name an entry, so 2 * 150 = 300 different pairs prove that none
    // is missing; the check of `after` shows that none carries another number's value.
    std::set<std::pair<std::string, std::string>> seen;
    for (const HistoryEntry& e : History::Open(folder.path()).List({})) {
        EXPECT_EQ(e.outcome, Outcome::kSet);
        EXPECT_EQ(e.after, With({{7, std::stoi(e.request) % 200}}));
        seen.insert({e.vehicle, e.request});
    }
    EXPECT_EQ(seen.size(), 2u * kEach);
}

// As the superuser writes anywhere, the folder is tried by an ordinary
// user in a child process.
int AsOrdinaryUser(const std::filesystem::path& folder, const std::function<int()>& body)
{
    if (geteuid() != 0) return InChild(body);
    std::filesystem::permissions(folder.parent_path(), std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    return InChild([&] {
        // The group goes first: once the user is no longer the superuser, the process may not
        // change its group. 90 marks a failed change, which would otherwise look like a result of
        // `body`.
        if (setgid(65534) != 0 || setuid(65534) != 0) return 90;
        return body();
    });
}

// Trying to record as an ordinary user, who may not write `folder` or the
// history in it; 0 when the history reports that it is read-only.
int RecordAsOrdinaryUser(const std::filesystem::path& folder)
{
    return AsOrdinaryUser(folder, [&] {
        try {
            History::Open(folder).Begin(Request("Van 12", "send"));
        } catch (const HistoryError& e) {
            if (e.reason() == Reason::kReadOnly) return 0;
            // A failure noted in the child would not reach the parent's test, so the reason goes
            // into the exit status, from 10 up, apart from the 1 that means the entry was
            // recorded.
            std::cerr << e.what() << "\n";
            return 10 + static_cast<int>(e.reason());
        }
        return 1;
    });
}

TEST(HistoryTest, ReadOnlyFolderIsReportedAndLeftAsItIs)
{
    namespace fs = std::filesystem;
    TempFolder top;
    for (const bool withHistory : {false, true}) {
        const fs::path folder = top / (withHistory ? "kept" : "new");
        fs::create_directory(folder);
        if (withHistory) History::Open(folder).Begin(Request("Van 12", "send"));
        const FolderContents before(folder);
        // Replaces the permissions, so that neither the owner nor others may write. The owner's
        // bits matter when the tests run as an ordinary user, those of others when the superuser
        // runs them and the child has become another user.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
        EXPECT_EQ(RecordAsOrdinaryUser(folder), 0) << (withHistory ? "an existing history" : "no history yet");
        if (withHistory) {
            // It is read all the same.
            EXPECT_EQ(AsOrdinaryUser(folder, [&] {
                          try {
                              return History::Open(folder, History::Mode::kRead).List({}).size() == 1 ? 0 : 1;
                          } catch (const HistoryError& e) {
                              std::cerr << e.what() << "\n";
                              return 2;
                          }
                      }),
                      0);
        }
        // Write permission is given back so that the files can be removed later; the checks above
        // are EXPECT and not ASSERT, which lets a failure still reach this line.
        fs::permissions(folder, fs::perms::owner_all);
        EXPECT_EQ(FolderContents(folder), before);
    }
}

// The folder may be written, the history may not.
TEST(HistoryTest, ReadOnlyHistoryFileIsReportedAndLeftAsItIs)
{
    namespace fs = std::filesystem;
    TempFolder top;
    const fs::path folder = top / "shared";
    fs::create_directory(folder);
    History::Open(folder).Begin(Request("Van 12", "send"));
    fs::permissions(folder, fs::perms::all);
    // With the folder open to all, the file's own permissions are what stands in the way. The file
    // alone is compared below, as SQLite may put others beside it in a folder it may write.
    fs::permissions(folder / kHistoryFileName, fs::perms::owner_read | fs::perms::others_read);
    const std::string before = ReadBytes(folder / kHistoryFileName);
    EXPECT_EQ(RecordAsOrdinaryUser(folder), 0);
    EXPECT_EQ(ReadBytes(folder / kHistoryFileName), before);
}

// One way of spoiling a history. `make` gets the path at which the history is to be, in an empty
// folder, and leaves the spoiled file there. `name` ends up in the test's name, where GoogleTest
// accepts letters, digits and underscores.
struct DamagedFile {
    const char* name;
    std::function<void(const std::filesystem::path& file)> make;
};

class DamagedHistoryTest : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(DamagedHistoryTest, IsReportedAndLeftByteForByte)
{
    TempFolder folder;
    GetParam().make(folder / kHistoryFileName);
    const FolderContents before(folder.path());
    for (const History::Mode mode : {History::Mode::kWrite, History::Mode::kRead}) {
        try {
            History history = History::Open(folder.path(), mode);
            history.List({});
            if (mode == History::Mode::kWrite) history.Begin(Request("Van 12", "send"));
            ADD_FAILURE() << "a damaged history was used";
        } catch (const HistoryError& e) {
            EXPECT_EQ(e.reason(), Reason::kCorrupt) << e.what();
            EXPECT_NE(std::string(e.what()).find("left as it is"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(FolderContents(folder.path()), before);
}

// Opens the parent folder, since History::Open names the file itself: `file` has to be
// kHistoryFileName in its folder. The history goes out of scope on return, before the callers read
// and overwrite the bytes.
void MakeHistoryWithEntries(const std::filesystem::path& file, int count)
{
    History history = History::Open(file.parent_path());
    for (int k = 0; k < count; ++k) history.Begin(Request("Van 12", "send"));
}

// A history of 300 entries with `bytes` written over the page in its middle.
void DamageMiddle(const std::filesystem::path& file, const std::string& bytes)
{
    MakeHistoryWithEntries(file, 300);
    std::string content = ReadBytes(file);
    const std::size_t page = 4096;
    // Whole-number division rounds down to the start of a page: 41 pages give 41 / 2 = 20 and the
    // offset 81920. Replacing as many bytes as are written keeps the file's length, so the length
    // gives nothing away. 3000 bytes damage the head of the page and leave its last 1096 as they
    // were.
    content.replace(content.size() / page / 2 * page, bytes.size(), bytes);
    WriteBytes(file, content);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedHistoryTest,
    ::testing::Values(
        DamagedFile{"Garbage",
                    [](const std::filesystem::path& file) { WriteBytes(file, std::string(8192, '\x5a')); }},
        DamagedFile{"TextFile", [](const std::filesystem::path& file) { WriteBytes(file, "Van 12 history\n"); }},
        DamagedFile{"HeaderOverwritten",
                    [](const std::filesystem::path& file) {
                        MakeHistoryWithEntries(file, 20);
                        std::string bytes = ReadBytes(file);
                        // The first 16 bytes of an SQLite file identify it. The text is 16
                        // characters long as well, so the rest keeps its place and just the
                        // identification is lost.
                        bytes.replace(0, 16, "not a database!!");
                        WriteBytes(file, bytes);
                    }},
        DamagedFile{"CutShort",
                    [](const std::filesystem::path& file) {
                        MakeHistoryWithEntries(file, 300);
                        const std::string bytes = ReadBytes(file);
                        WriteBytes(file, bytes.substr(0, bytes.size() / 2));
                    }},
        // SQLite itself opens these and reads their first pages: only a
        // check of the whole file finds the damage.
        DamagedFile{"PageOfZerosInTheMiddle",
                    [](const std::filesystem::path& file) { DamageMiddle(file, std::string(4096, '\0')); }},
        DamagedFile{"RandomBytesInTheMiddle",
                    [](const std::filesystem::path& file) {
                        std::string noise(3000, '\0');
                        unsigned state = 12345;
                        // A fixed seed gives the same bytes in each run. Unsigned arithmetic wraps
                        // without undefined behaviour, and the shift takes higher bits because the
                        // low ones of such a generator repeat after a few steps.
                        for (char& c : noise) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 16);
                        DamageMiddle(file, noise);
                    }},
        DamagedFile{"AnotherDatabase",
                    [](const std::filesystem::path& file) {
                        // A sound SQLite file, but without the history's table: it has to be
                        // reported as corrupt too, and nothing may be added to it.
                        sqlite3* db = nullptr;
                        sqlite3_open(file.c_str(), &db);
                        sqlite3_exec(db, "CREATE TABLE notes (text TEXT)", nullptr, nullptr, nullptr);
                        sqlite3_close(db);
                    }}),
    [](const ::testing::TestParamInfo<DamagedFile>& info) { return info.param.name; });

// What a file of the first schema holds, written as that version wrote it.
void MakeVersion1History(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Entry 1 was completed, with register n holding n, so that register 31 reads 31; entry 2 has
    // neither `after` nor outcome and must list as unfinished. The table has no fleet and no
    // instrument time. AUTOINCREMENT goes on from the highest id used, which makes the next entry
    // 3, and user_version is what marks the file as schema 1.
    const char* sql =
        "PRAGMA journal_mode=WAL;"
        "CREATE TABLE entries (id INTEGER PRIMARY KEY AUTOINCREMENT, time_ms INTEGER NOT NULL,"
        " utc_offset INTEGER NOT NULL, tool TEXT NOT NULL, tool_version TEXT NOT NULL, user TEXT NOT NULL,"
        " host TEXT NOT NULL, port TEXT NOT NULL, device TEXT NOT NULL, identification TEXT NOT NULL,"
        " vehicle TEXT NOT NULL, request TEXT NOT NULL, before TEXT, after TEXT, outcome TEXT,"
        " failed_registers TEXT NOT NULL DEFAULT '');"
        "INSERT INTO entries VALUES (1, 1700000000000, 3600, 'Diagnosis', '0.9', 'anna', 'bench', 'COM1',"
        " '/dev/ttyUSB0', 'Hexor', 'Van 12', 'Send > Calibration', NULL,"
        " '0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31', 'set', '');"
        "INSERT INTO entries VALUES (2, 1700000100000, 3600, 'tripctl', '0.9', 'anna', 'bench', 'COM1',"
        " '/dev/ttyUSB0', 'Hexor', 'Bus 3', 'apply bus.s_u', NULL, NULL, NULL, '');"
        "PRAGMA user_version=1;";
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST(HistoryTest, FirstSchemaIsReadAndMigratedKeepingItsEntries)
{
    TempFolder folder;
    MakeVersion1History(folder / kHistoryFileName);
    {
        // Opened for reading, the old file is served without being migrated; the fields it lacks
        // come back empty. The block ends the reader before the file is opened for writing.
        const History asItIs = History::Open(folder.path(), History::Mode::kRead);
        const std::vector<HistoryEntry> read = asItIs.List({});
        ASSERT_EQ(read.size(), 2u);
        EXPECT_EQ(read[1].vehicle, "Van 12");
        EXPECT_EQ(read[1].fleet, "");
        // A file without fleets holds no entry of any fleet named.
        EXPECT_EQ(asItIs.List({.fleet = "*"}).size(), 0u);
    }
    History history = History::Open(folder.path());
    std::vector<HistoryEntry> entries = history.List({});
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].request, "apply bus.s_u");
    EXPECT_EQ(entries[0].outcome, Outcome::kUnfinished);
    EXPECT_EQ(entries[1].request, "Send > Calibration");
    EXPECT_EQ(entries[1].outcome, Outcome::kSet);
    EXPECT_EQ((*entries[1].after)[31], 31);
    EXPECT_FALSE(entries[1].instrumentTime.has_value());
    EXPECT_EQ(HistoryTimeUtc(entries[1]), "2023-11-14T22:13:20Z");
    EXPECT_EQ(HistoryLocalOffset(entries[1]), "+01:00");

    EXPECT_EQ(entries[1].fleet, "");
    EXPECT_EQ(history.List({.fleet = "*"}).size(), 2u);  // migrated with an empty fleet

    HistoryRequest clock = Request("Van 12", "set-clock");
    clock.instrumentTime = "235959";
    clock.fleet = "North Fleet";
    const std::int64_t id = history.Begin(clock);
    EXPECT_EQ(id, 3);
    EXPECT_EQ(history.Get(id)->instrumentTime, "235959");
    EXPECT_EQ(history.Get(id)->fleet, "North Fleet");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / kHistoryFileName).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* version = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &version, nullptr);
    ASSERT_EQ(sqlite3_step(version), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(version, 0), kHistorySchemaVersion);
    EXPECT_EQ(kHistorySchemaVersion, 5);
    sqlite3_finalize(version);
    sqlite3_close(db);

    EXPECT_EQ(History::Open(folder.path()).List({}).size(), 3u);
}

TEST(HistoryTest, LaterSchemaIsReadButNotWritten)
{
    TempFolder folder;
    MakeHistoryWithEntries(folder / kHistoryFileName, 1);
    sqlite3* db = nullptr;
    sqlite3_open((folder / kHistoryFileName).c_str(), &db);
    // Imitates a later program: a column this one does not know and version 9, above the current
    // 5. Reading can pass over the column, but a writer could break rules it does not know, so
    // opening to write is refused.
    sqlite3_exec(db, "ALTER TABLE entries ADD COLUMN odometer INTEGER; PRAGMA user_version=9", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
    const FolderContents before(folder.path());
    EXPECT_EQ(ReasonOfOpen(folder.path()), Reason::kNewer);
    EXPECT_EQ(History::Open(folder.path(), History::Mode::kRead).List({}).size(), 1u);
    EXPECT_EQ(FolderContents(folder.path()), before);
}

TEST(HistoryTest, ReadingNeverCreatesAHistory)
{
    TempFolder folder;
    EXPECT_EQ(ReasonOfOpen(folder.path(), History::Mode::kRead), Reason::kMissing);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    // Opening to write creates a history in a folder that exists, but an absent folder is an error
    // of its own kind, not kMissing.
    EXPECT_EQ(ReasonOfOpen(folder / "absent"), Reason::kOther);
}

TEST(HistoryTest, LockHeldPastTheBusyTimeoutIsReported)
{
    TempFolder folder;
    History history = History::Open(folder.path(), History::Mode::kWrite, {std::chrono::milliseconds(50)});
    sqlite3* holder = nullptr;
    sqlite3_open((folder / kHistoryFileName).c_str(), &holder);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would take it at its first write and
    // leave the way free.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        history.Begin(Request("Van 12", "send"));
        ADD_FAILURE() << "recorded while another program held the lock";
    } catch (const HistoryError& e) {
        EXPECT_EQ(e.reason(), Reason::kBusy) << e.what();
    }
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // With the lock released the same history records again: the refusal leaves it usable.
    EXPECT_NO_THROW(history.Begin(Request("Van 12", "send")));
}

TEST(HistoryTest, FullDiskIsReportedAndEarlierEntriesKept)
{
    TempFolder folder;
    History history = History::Open(folder.path());
    history.Begin(Request("Van 12", "first"));
    {
        const FileSizeLimit limit(1024);
        try {
            // Some of these may still fit before the limit is met, so the end of the test looks at
            // the oldest entry and not at the number of entries.
            for (int k = 0; k < 100; ++k) history.Begin(Request(std::string(2000, 'x'), "too long"));
            ADD_FAILURE() << "recorded beyond the file size allowed";
        } catch (const HistoryError& e) {
            EXPECT_EQ(e.reason(), Reason::kFull) << e.what();
            // Reported by its code, with the file and SQLite's detail.
            EXPECT_EQ(e.code(), ErrorCode::kHistoryDiskFull) << e.what();
            EXPECT_EQ(e.args().at(0), (folder / kHistoryFileName).string());
            EXPECT_EQ(e.what(), (folder / kHistoryFileName).string() + ": the history cannot be written: the disk is full (" +
                                    e.args().at(1) + ")");
        }
    }
    const std::vector<HistoryEntry> entries = History::Open(folder.path()).List({});
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().request, "first");
}

TEST(HistoryTest, JsonHoldsTheDesignedKeys)
{
    HistoryEntry e;
    e.id = 7;
    e.timeMs = 1700000000000;
    // This is -19800 seconds, which must read "-05:30": the sign applies to hours and minutes
    // together.
    e.utcOffsetSeconds = -5 * 3600 - 30 * 60;
    e.tool = "Diagnosis";
    // A quote, a line break and a control character have to be escaped or the text does not parse
    // as JSON. The byte 0xff cannot occur in UTF-8 and comes back as U+FFFD, the bytes EF BF BD.
    e.vehicle = "Van \"12\"\n\x01\xff";
    e.fleet = "North \"Fleet\"";
    e.before = With({{7, 3}});
    e.outcome = Outcome::kContactLost;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(HistoryEntryJson(e)));
    ASSERT_TRUE(doc.isObject()) << HistoryEntryJson(e);
    const QJsonObject o = doc.object();
    for (const char* key : {"id", "time", "tool", "user", "host", "port", "device", "identification", "vehicle",
                            "fleet", "request", "before", "after", "outcome"}) {
        EXPECT_TRUE(o.contains(QLatin1String(key))) << key;
    }
    EXPECT_EQ(o["id"].toInt(), 7);
    EXPECT_EQ(o["time"].toString(), "2023-11-14T22:13:20Z");
    EXPECT_EQ(o["local_offset"].toString(), "-05:30");
    EXPECT_EQ(o["vehicle"].toString(), QString::fromUtf8("Van \"12\"\n\x01\xef\xbf\xbd"));
    EXPECT_EQ(o["fleet"].toString(), "North \"Fleet\"");
    EXPECT_EQ(o["before"].toArray().size(), 32);
    EXPECT_EQ(o["before"].toArray()[7].toInt(), 3);
    EXPECT_TRUE(o["after"].isNull());
    EXPECT_EQ(o["outcome"].toString(), "contact lost");
    // The setups in words: before's (E07 off its default), after unknown.
    const QJsonObject setup = o["setup"].toObject();
    EXPECT_TRUE(setup["after"].isNull());
    const QJsonObject before = setup["before"].toObject();
    EXPECT_EQ(before["calibration_value"].toInteger(), CalibrationValue(*e.before));
    // Register 7 lies in the basic setups' range 7..9, so a 3 there, off its default, fails that
    // check.
    EXPECT_FALSE(before["basic_setups_as_required"].toBool());
    EXPECT_EQ(before["fuel_points"].toArray().size(), 5);
    EXPECT_FALSE(before["failed_checks"].toArray().isEmpty());
}

TEST(HistoryTest, TimesForFilters)
{
    EXPECT_EQ(ParseHistoryTime("2023-11-14T22:13:20Z"), 1700000000000);
    EXPECT_EQ(ParseHistoryTime("2023-11-14T23:13:20+01:00"), 1700000000000);
    EXPECT_EQ(ParseHistoryTime("2023-11-14T21:13:20-0100"), 1700000000000);
    EXPECT_EQ(ParseHistoryTime("2023-11-14T22:13Z"), 1700000000000 - 20000);
    // Refused are a month 13, an hour 25, an offset that is cut short and stray text after a date;
    // the words count just as written, so neither a capital nor a trailing blank passes.
    for (const char* bad : {"", "2023", "2023-13-01", "2023-11-14T25:00", "2023-11-14Tnoon", "2023-11-14T22:13:20+1",
                            "Yesterday", "tomorrow", "today ", "2023-11-14 x"}) {
        EXPECT_FALSE(ParseHistoryTime(bad).has_value()) << bad;
        EXPECT_FALSE(ParseHistoryUntil(bad).has_value()) << bad;
    }
    // Without a zone the day is local, so its value depends on the PC; that it is accepted is what
    // can be checked.
    EXPECT_TRUE(ParseHistoryTime("2023-11-14").has_value());
}

// "until" takes in the whole day, minute or second it names.
TEST(HistoryTest, UntilTakesTheWholeTimeNamed)
{
    // The end is exclusive, as in the filter, so a named second ends 1000 ms after it starts and a
    // named minute 60,000 ms after.
    EXPECT_EQ(ParseHistoryUntil("2023-11-14T22:13:20Z"), 1700000000000 + 1000);
    EXPECT_EQ(ParseHistoryUntil("2023-11-14T22:13Z"), 1700000000000 - 20000 + 60000);
    EXPECT_EQ(ParseHistoryUntil("2023-11-14Z"), ParseHistoryTime("2023-11-15Z"));
    EXPECT_EQ(ParseHistoryUntil("2023-11-30"), ParseHistoryTime("2023-12-01"));
    EXPECT_EQ(ParseHistoryUntil("2023-12-31T23:59:59"), ParseHistoryTime("2024-01-01"));
    // A day of the clock change is 23 or 25 hours long where the PC's zone
    // changes: the end is the next local midnight, whatever the zone.
    EXPECT_EQ(ParseHistoryUntil("2023-03-26"), ParseHistoryTime("2023-03-27"));
    // A fixed 24 hours, 86,400,000 ms, would end an hour early on a day of 25 hours.
    EXPECT_EQ(ParseHistoryUntil("2023-10-29"), ParseHistoryTime("2023-10-30"));
}

TEST(HistoryTest, TodayAndYesterdayAreLocalDays)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 16> date{};
    std::strftime(date.data(), date.size(), "%Y-%m-%d", &local);
    const std::optional<std::int64_t> today = ParseHistoryTime("today");
    ASSERT_TRUE(today.has_value());
    EXPECT_EQ(today, ParseHistoryTime(date.data()));
    EXPECT_EQ(ParseHistoryUntil("today"), ParseHistoryUntil(date.data()));
    EXPECT_LE(*today, static_cast<std::int64_t>(now) * 1000);
    EXPECT_GT(*ParseHistoryUntil("today"), static_cast<std::int64_t>(now) * 1000);
    EXPECT_EQ(ParseHistoryUntil("yesterday"), today);
    EXPECT_LT(*ParseHistoryTime("yesterday"), *today);
    // A day of the clock change can have 25 hours, so 24 would be too strict a bound.
    EXPECT_GE(*ParseHistoryTime("yesterday"), *today - 25 * 3'600'000);
}

TEST(HistoryTest, RegistersText)
{
    const SetupRecord s = With({{0, 255}, {31, -4}});
    EXPECT_EQ(DecodeRegisters(EncodeRegisters(s)), s);
    // A text is refused whole when it has too few numbers, something that is not a number or one
    // beyond 32 bits.
    for (const char* bad : {"", "1 2 3", "x", "99999999999 0"}) EXPECT_FALSE(DecodeRegisters(bad)) << bad;
    // 33 numbers are as wrong as three: the count must be exactly 32.
    EXPECT_FALSE(DecodeRegisters(EncodeRegisters(s) + " 5"));
}

}  // namespace
}  // namespace diag
