// The record server against a real PostgreSQL that the program starts in
// a temporary folder (one for all cases): PCs sharing one record, a server
// that is down or stops in the middle of an upload, uploads sent twice,
// completions after an unfinished upload, refused sign-ins.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <type_traits>

#include "core_test_support.h"
#include "history.h"
#include "pg_db.h"
#include "pg_test_server.h"
#include "record_config.h"
#include "record_server.h"

namespace diag {
namespace {

using testing_support::PgTestServer;
using testing_support::TempFolder;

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

SetupRecord After()
{
    SetupRecord s = FactoryDefaults();
    s[7] = 3;
    s[12] = 200;
    return s;
}

void ExpectSameEntry(const HistoryEntry& server, const HistoryEntry& local)
{
    EXPECT_EQ(server.uuid, local.uuid);
    EXPECT_EQ(HistoryEntryJson(server), HistoryEntryJson(local));
}

// PGPASSFILE for the length of a case.
class PasswordFile {
public:
    PasswordFile(const TempFolder& folder, const std::string& line) : file_(folder / "pgpass")
    {
        std::ofstream(file_) << line << "\n";
        std::filesystem::permissions(file_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        setenv("PGPASSFILE", file_.c_str(), 1);
    }
    ~PasswordFile() { unsetenv("PGPASSFILE"); }
    PasswordFile(const PasswordFile&) = delete;
    PasswordFile& operator=(const PasswordFile&) = delete;

private:
    std::filesystem::path file_;
};

class RecordServerTest : public ::testing::Test {
protected:
    // One server for every case of the program; stopped when it ends.
    static void SetUpTestSuite()
    {
        if (!server_) server_ = std::make_unique<PgTestServer>();
    }
    void SetUp() override
    {
        if (!server_->running()) server_->Start();
        ASSERT_TRUE(server_->running()) << "PostgreSQL could not be started (see tests/pg_server.sh)";
        ASSERT_TRUE(server_->Sql("DROP TABLE IF EXISTS hexor_record, hexor_record_schema, hexor_record_revision,"
                                 " hexor_fleet_member CASCADE; DROP FUNCTION IF EXISTS hexor_record_stamp,"
                                 " hexor_record_keep, hexor_fold CASCADE"));
        const std::vector<std::string> created = RecordServer::Connect(Url()).Setup();
        ASSERT_FALSE(created.empty());
    }
    static std::string Url() { return server_->Url(); }

public:
    static std::string OwnerUrl() { return server_->Url(); }

protected:
    static std::vector<ServerEntry> ServerEntries() { return RecordServer::Connect(Url()).List({}); }
    // xmin changes with every update of a row: equal texts, untouched rows.
    static std::string RowVersions()
    {
        pg::Connection connection = pg::Connection::Open(Url(), 3);
        const pg::Result rows =
            connection.Exec("SELECT string_agg(uuid::text || ' ' || xmin::text || ' ' || received::text, ';'"
                            " ORDER BY uuid) FROM hexor_record");
        return rows.Text(0, 0);
    }

    static std::unique_ptr<PgTestServer> server_;
};

std::unique_ptr<PgTestServer> RecordServerTest::server_;

TEST_F(RecordServerTest, TwoPcsShareOneRecordWithEveryColumn)
{
    TempFolder pc1;
    TempFolder pc2;
    History first = History::Open(pc1.path());
    History second = History::Open(pc2.path());
    const std::int64_t a = first.Begin(Request("VAN-1", "apply fleet.s_u"));
    first.Complete(a, {After(), Outcome::kSet, {}, std::nullopt});
    HistoryRequest clock = Request("VAN-2", "set-clock");
    clock.instrumentTime = "235959";
    clock.timeSet = "000102";
    const std::int64_t b = second.Begin(clock);
    second.Complete(b, {std::nullopt, Outcome::kFailed, {7, 12}, std::string("000103")});

    for (History* history : {&first, &second}) {
        const UploadOutcome sent = UploadWaiting(*history, Url());
        EXPECT_EQ(UploadSummary(sent), "sent 1, waiting 0, refused 0");
        EXPECT_EQ(sent.error, "");
    }
    const std::vector<ServerEntry> entries = ServerEntries();
    ASSERT_EQ(entries.size(), 2u);
    const HistoryEntry local1 = *first.Get(a);
    const HistoryEntry local2 = *second.Get(b);
    EXPECT_NE(local1.uuid, local2.uuid);
    const bool firstIsVan1 = entries[0].entry.vehicle == "VAN-1";
    ExpectSameEntry(entries[firstIsVan1 ? 0 : 1].entry, local1);
    ExpectSameEntry(entries[firstIsVan1 ? 1 : 0].entry, local2);
    EXPECT_FALSE(entries[0].received.empty());

    RecordServer server = RecordServer::Connect(Url());
    const std::vector<ServerEntry> van2 = server.List({"van-2", std::nullopt, 0});
    ASSERT_EQ(van2.size(), 1u);
    EXPECT_EQ(van2[0].entry.uuid, local2.uuid);
    EXPECT_TRUE(server.List({"", local1.timeMs + 3600000, 0}).empty());
    EXPECT_EQ(server.List({"", std::nullopt, 1}).size(), 1u);
    ASSERT_TRUE(server.Get(local1.uuid).has_value());
    ExpectSameEntry(server.Get(local1.uuid)->entry, local1);
    EXPECT_FALSE(server.Get("00000000-0000-4000-8000-000000000000").has_value());
}

TEST_F(RecordServerTest, SendingTheSameEntriesTwiceChangesNothing)
{
    TempFolder pc;
    History history = History::Open(pc.path());
    for (int k = 0; k < 3; ++k) history.Begin(Request("Van 12", "send " + std::to_string(k)));
    const std::vector<History::WaitingEntry> batch = history.Waiting(0);
    ASSERT_EQ(batch.size(), 3u);
    EXPECT_EQ(UploadSummary(UploadWaiting(history, Url())), "sent 3, waiting 0, refused 0");
    const std::string rows = RowVersions();

    RecordServer server = RecordServer::Connect(Url());
    server.Upload(batch);
    EXPECT_EQ(UploadSummary(UploadWaiting(history, Url())), "sent 0, waiting 0, refused 0");
    EXPECT_EQ(RowVersions(), rows);
    EXPECT_EQ(ServerEntries().size(), 3u);
}

TEST_F(RecordServerTest, CompletionAfterAnUnfinishedUploadReplacesItNeverTheReverse)
{
    TempFolder pc;
    History history = History::Open(pc.path());
    const std::int64_t id = history.Begin(Request("Van 12", "apply van.s_u"));
    const std::vector<History::WaitingEntry> unfinished = history.Waiting(0);
    EXPECT_EQ(UploadSummary(UploadWaiting(history, Url())), "sent 1, waiting 0, refused 0");
    ASSERT_EQ(ServerEntries().at(0).entry.outcome, Outcome::kUnfinished);

    history.Complete(id, {After(), Outcome::kSet, {}, std::nullopt});
    EXPECT_EQ(history.WaitingCount(), 1);
    EXPECT_EQ(UploadSummary(UploadWaiting(history, Url())), "sent 1, waiting 0, refused 0");
    ExpectSameEntry(ServerEntries().at(0).entry, *history.Get(id));

    // An upload that took the entry before it completed, arriving late.
    RecordServer::Connect(Url()).Upload(unfinished);
    EXPECT_EQ(ServerEntries().at(0).entry.outcome, Outcome::kSet);
}

TEST_F(RecordServerTest, CompletionDuringAnUploadKeepsTheEntryWaiting)
{
    TempFolder pc;
    History history = History::Open(pc.path());
    const std::int64_t id = history.Begin(Request("Van 12", "apply van.s_u"));
    const std::vector<History::WaitingEntry> taken = history.Waiting(0);
    history.Complete(id, {After(), Outcome::kSet, {}, std::nullopt});
    RecordServer server = RecordServer::Connect(Url());
    server.Prepare();
    server.Upload(taken);
    history.MarkUploaded(taken);
    EXPECT_EQ(history.WaitingCount(), 1);
    EXPECT_EQ(UploadSummary(UploadWaiting(history, Url())), "sent 1, waiting 0, refused 0");
    EXPECT_EQ(ServerEntries().at(0).entry.outcome, Outcome::kSet);
}

TEST_F(RecordServerTest, ServerDownDuringAWriteThenBack)
{
    TempFolder pc;
    History history = History::Open(pc.path());
    ASSERT_TRUE(server_->Stop());
    const std::int64_t id = history.Begin(Request("Van 12", "apply van.s_u"));
    history.Complete(id, {After(), Outcome::kSet, {}, std::nullopt});
    const auto start = std::chrono::steady_clock::now();
    const UploadOutcome down = UploadWaiting(history, Url());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    EXPECT_EQ(UploadSummary(down), "sent 0, waiting 1, refused 0");
    EXPECT_NE(down.error.find("cannot be reached"), std::string::npos) << down.error;
    EXPECT_EQ(history.List({}).size(), 1u);

    ASSERT_TRUE(server_->Start());
    const UploadOutcome back = UploadWaiting(history, Url());
    EXPECT_EQ(UploadSummary(back), "sent 1, waiting 0, refused 0");
    EXPECT_EQ(back.error, "");
    ExpectSameEntry(ServerEntries().at(0).entry, *history.Get(id));
}

TEST_F(RecordServerTest, ServerStoppedInTheMiddleOfAnUpload)
{
    TempFolder pc;
    History history = History::Open(pc.path());
    for (int k = 0; k < 120; ++k) history.Begin(Request("Van " + std::to_string(k), "set-clock"));
    UploadOptions options;
    options.batch = 50;
    options.afterBatch = [](std::int64_t) {
        if (server_->running()) server_->Stop();
    };
    const UploadOutcome cut = UploadWaiting(history, Url(), options);
    EXPECT_EQ(UploadSummary(cut), "sent 50, waiting 70, refused 0");
    EXPECT_NE(cut.error.find("record server"), std::string::npos) << cut.error;

    ASSERT_TRUE(server_->Start());
    EXPECT_EQ(ServerEntries().size(), 50u);  // the batch under way was not kept in part
    EXPECT_EQ(UploadSummary(UploadWaiting(history, Url())), "sent 70, waiting 0, refused 0");
    EXPECT_EQ(ServerEntries().size(), 120u);
}

TEST_F(RecordServerTest, AServerThatStopsAnsweringIsGivenUpAfterTheAnswerTimeout)
{
    pg::Connection connection = pg::Connection::Open(Url(), 3);
    const pid_t backend = static_cast<pid_t>(std::stol(connection.Exec("SELECT pg_backend_pid()").Text(0, 0)));
    ASSERT_EQ(kill(backend, SIGSTOP), 0);
    connection.SetAnswerTimeout(std::chrono::milliseconds(300));
    const auto start = std::chrono::steady_clock::now();
    try {
        connection.Exec("SELECT 1");
        ADD_FAILURE() << "a stopped server answered";
    } catch (const RecordServerError& e) {
        EXPECT_EQ(e.reason(), RecordServerError::Reason::kUnreachable);
        EXPECT_NE(std::string(e.what()).find("did not answer within 300 ms"), std::string::npos) << e.what();
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    kill(backend, SIGCONT);
    EXPECT_LT(waited, std::chrono::seconds(2));
    EXPECT_THROW(connection.Exec("SELECT 1"), RecordServerError);  // given up: not used again
}

TEST_F(RecordServerTest, AServerThatStopsReadingALargeStatementIsGivenUpAtTheTimeout)
{
    pg::Connection connection = pg::Connection::Open(Url(), 3);
    const pid_t backend = static_cast<pid_t>(std::stol(connection.Exec("SELECT pg_backend_pid()").Text(0, 0)));
    ASSERT_EQ(kill(backend, SIGSTOP), 0);
    connection.SetAnswerTimeout(std::chrono::milliseconds(300));
    // The watchdog: a send that blocks is freed after 5 s, and fails below.
    std::atomic<bool> done{false};
    std::thread watchdog([&done, backend] {
        for (int k = 0; k < 50 && !done; ++k) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        kill(backend, SIGCONT);
    });
    const std::string large(64 * 1024 * 1024, 'x');  // far more than the sockets' buffers hold
    const auto start = std::chrono::steady_clock::now();
    try {
        connection.Exec("SELECT length($1)", {large});
        ADD_FAILURE() << "the send waited for the stopped server until the watchdog resumed it";
    } catch (const RecordServerError& e) {
        EXPECT_NE(std::string(e.what()).find("did not answer within 300 ms"), std::string::npos) << e.what();
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    done = true;
    watchdog.join();
    EXPECT_LT(waited, std::chrono::seconds(2));
}

TEST_F(RecordServerTest, RowsAreGivenOneByOneAndAFailureUnderWayIsReported)
{
    pg::Connection connection = pg::Connection::Open(Url(), 3);
    std::vector<std::string> rows;
    connection.EachRow("SELECT k::text FROM generate_series(1, 3) k", {},
                       [&rows](const pg::Result& row, int r) { rows.push_back(row.Text(r, 0)); });
    EXPECT_EQ(rows, (std::vector<std::string>{"1", "2", "3"}));
    rows.clear();
    try {
        connection.EachRow("SELECT (10 / (3 - k))::text FROM generate_series(1, 5) k", {},
                           [&rows](const pg::Result& row, int r) { rows.push_back(row.Text(r, 0)); });
        ADD_FAILURE() << "a division by zero went unreported";
    } catch (const RecordServerError& e) {
        EXPECT_EQ(e.reason(), RecordServerError::Reason::kOther);
        EXPECT_EQ(e.sqlState(), "22012");
    }
    EXPECT_LE(rows.size(), 2u);
    EXPECT_EQ(connection.Exec("SELECT 'still usable'").Text(0, 0), "still usable");
}

TEST_F(RecordServerTest, TheServersNoticesReachStandardErrorEscapedOnOneLine)
{
    pg::Connection connection = pg::Connection::Open(Url(), 3);
    ::testing::internal::CaptureStderr();
    connection.Exec("DO $$BEGIN RAISE NOTICE E'title\\x1b]0;owned\\x07\\r\\nforged line'; END$$");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find('\x1b'), std::string::npos) << said;
    EXPECT_EQ(said.find('\r'), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("record server notice: NOTICE:  title\\x1B]0;owned\\x07"), std::string::npos) << said;
}

struct RefusedCase {
    const char* name;
    const char* password;  // the line of PGPASSFILE
    const char* user;
    bool serverThere;
    RecordServerError::Reason reason;
    const char* message;
};

class RecordServerRefusalTest : public RecordServerTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RecordServerRefusalTest, IsReportedWithItsReason)
{
    const RefusedCase& c = GetParam();
    TempFolder folder;
    const PasswordFile password(folder, c.password);
    const std::string url = c.serverThere ? server_->Url(c.user)
                                          : "postgresql:///workshop?host=" + folder.path().string() + "&user=hexor";
    try {
        RecordServer::Connect(url);
        FAIL() << "connected";
    } catch (const RecordServerError& e) {
        EXPECT_EQ(e.reason(), c.reason);
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find("wrong"), std::string::npos) << "the password in " << e.what();
    }
    History history = History::Open(folder.path());
    history.Begin(Request("Van 12", "set-clock"));
    const UploadOutcome outcome = UploadWaiting(history, url);
    EXPECT_EQ(UploadSummary(outcome), "sent 0, waiting 1, refused 0");
    EXPECT_NE(outcome.error.find(c.message), std::string::npos) << outcome.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordServerRefusalTest,
    ::testing::Values(RefusedCase{"WrongPassword", "*:*:*:fitter:wrong", "fitter", true,
                                  RecordServerError::Reason::kRefused, "password authentication failed"},
                      RefusedCase{"NoPassword", "*:*:*:nobody-else:x", "fitter", true,
                                  RecordServerError::Reason::kRefused, "refused the connection"},
                      RefusedCase{"TurnedAwayByPgHba", "*:*:*:nobody-else:x", "barred", true,
                                  RecordServerError::Reason::kRefused, "refused the connection: "},
                      RefusedCase{"NoServer", "*:*:*:hexor:wrong", "hexor", false,
                                  RecordServerError::Reason::kUnreachable, "cannot be reached"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST_F(RecordServerTest, AMemberOfHexorPcUploadsAndReads)
{
    TempFolder pc;
    History history = History::Open(pc.path());
    history.Begin(Request("Van 12", "set-clock"));
    ASSERT_TRUE(server_->Sql("GRANT hexor_pc TO fitter"));
    const PasswordFile password(pc, "*:*:*:fitter:right");
    EXPECT_EQ(UploadSummary(UploadWaiting(history, server_->Url("fitter"))), "sent 1, waiting 0, refused 0");
    EXPECT_EQ(RecordServer::Connect(server_->Url("fitter")).List({}).size(), 1u);
}

TEST_F(RecordServerTest, RecordOfALaterVersionIsNotWritten)
{
    RecordServer::Connect(Url()).Prepare();
    const std::string later = std::to_string(kRecordServerSchemaVersion + 1);
    ASSERT_TRUE(server_->Sql("UPDATE hexor_record_schema SET version = " + later));
    TempFolder pc;
    History history = History::Open(pc.path());
    history.Begin(Request("Van 12", "set-clock"));
    const UploadOutcome outcome = UploadWaiting(history, Url());
    EXPECT_EQ(UploadSummary(outcome), "sent 0, waiting 1, refused 0");
    EXPECT_NE(outcome.error.find("later version (schema " + later + ")"), std::string::npos) << outcome.error;
}

TEST_F(RecordServerTest, TextThatIsNotUtf8GoesAsReplacementCharacters)
{
    TempFolder pc;
    History history = History::Open(pc.path());
    HistoryRequest request = Request("Fahrzeug \xE4", "set-clock");
    // A surrogate, an overlong form, a code point past U+10FFFF.
    request.identification = "Hexor \xB0 \xED\xA0\x80 \xE0\x80\x80 \xF5\x80\x80\x80";
    request.request = "h\xF4\x90\x80\x80";
    history.Begin(request);
    EXPECT_EQ(UploadSummary(UploadWaiting(history, Url())), "sent 1, waiting 0, refused 0");
    const HistoryEntry e = ServerEntries().at(0).entry;
    const std::string r = "\xEF\xBF\xBD";
    EXPECT_EQ(e.vehicle, "Fahrzeug " + r);
    EXPECT_EQ(e.identification, "Hexor " + r + " " + r + r + r + " " + r + r + r + " " + r + r + r + r);
    EXPECT_EQ(e.request, "h" + r + r + r + r);
}

// PC roles of their own, members of hexor_pc (trusted on the socket).
void MakePcRole(const std::string& role)
{
    pg::Connection owner = pg::Connection::Open(RecordServerTest::OwnerUrl(), 3);
    owner.Exec("DO $$BEGIN CREATE ROLE " + role + " LOGIN IN ROLE hexor_pc;"
                                                  " EXCEPTION WHEN duplicate_object THEN NULL; END$$");
}

// Sets the local entry's UUID and revision, as a PC that copied another
// PC's entry and changed it would.
void Forge(const History& history, std::int64_t id, const std::string& uuid, int revision)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(history.file().c_str(), &db), SQLITE_OK);
    const std::string sql = "UPDATE entries SET uuid = '" + uuid + "', revision = " + std::to_string(revision) +
                            ", vehicle = 'TAMPERED', outcome = 'failed' WHERE id = " + std::to_string(id);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(RecordServerTest, SetupSaysWhatItMadeAndASecondOneMakesNothing)
{
    RecordServer server = RecordServer::Connect(Url());
    EXPECT_TRUE(server.Setup().empty());
    ASSERT_TRUE(server_->Sql("DROP POLICY hexor_pc_read ON hexor_record; DROP POLICY hexor_pc_insert ON hexor_record;"
                             " DROP POLICY hexor_pc_update ON hexor_record"));
    EXPECT_EQ(server.Setup(), std::vector<std::string>{"row policies of hexor_record"});
    EXPECT_TRUE(server.Setup().empty());
}

TEST_F(RecordServerTest, AServerNeverSetUpNamesTheSetup)
{
    ASSERT_TRUE(server_->Sql("DROP TABLE hexor_record, hexor_record_schema, hexor_record_revision CASCADE"));
    TempFolder pc;
    History history = History::Open(pc.path());
    history.Begin(Request("Van 12", "set-clock"));
    const UploadOutcome outcome = UploadWaiting(history, Url());
    EXPECT_EQ(UploadSummary(outcome), "sent 0, waiting 1, refused 0");
    EXPECT_NE(outcome.error.find("holds no record"), std::string::npos) << outcome.error;
    EXPECT_NE(outcome.error.find("record-server-setup"), std::string::npos) << outcome.error;
    try {
        RecordServer::Connect(Url()).List({});
        ADD_FAILURE() << "listed a record never set up";
    } catch (const RecordServerError& e) {
        EXPECT_EQ(e.reason(), RecordServerError::Reason::kNotSetUp);
    }
}

TEST_F(RecordServerTest, AnOlderRecordIsBroughtUpToDateWithItsRowsKept)
{
    TempFolder pc;
    History history = History::Open(pc.path());
    history.Begin(Request("Van 12", "set-clock"));
    ASSERT_EQ(UploadSummary(UploadWaiting(history, Url())), "sent 1, waiting 0, refused 0");
    // The first version's tables: no owner columns, no revisions.
    ASSERT_TRUE(server_->Sql("DROP TABLE hexor_record_revision; DROP TRIGGER hexor_record_stamp ON hexor_record;"
                             " DROP TRIGGER hexor_record_keep ON hexor_record; DROP POLICY hexor_pc_read ON hexor_record;"
                             " ALTER TABLE hexor_record DROP COLUMN pc_role CASCADE, DROP COLUMN sent_by; UPDATE hexor_record_schema SET version = 1"));
    EXPECT_THROW(RecordServer::Connect(Url()).Prepare(), RecordServerError);
    const std::vector<std::string> created = RecordServer::Connect(Url()).Setup();
    EXPECT_NE(std::find(created.begin(), created.end(), "column hexor_record.pc_role"), created.end());
    EXPECT_NE(std::find(created.begin(), created.end(), "table hexor_record_revision"), created.end());
    const std::vector<ServerEntry> entries = ServerEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].pcRole, "hexor");
    EXPECT_EQ(RecordServer::Connect(Url()).Revisions(entries[0].entry.uuid).size(), 1u);
}

TEST_F(RecordServerTest, APcCannotChangeAnotherPcsEntryAndItsOwnStillArrive)
{
    MakePcRole("bay1");
    MakePcRole("bay2");
    TempFolder pc1;
    TempFolder pc2;
    History first = History::Open(pc1.path());
    History second = History::Open(pc2.path());
    const std::int64_t a = first.Begin(Request("VAN-1", "apply fleet.s_u"));
    first.Complete(a, {After(), Outcome::kVerified, {}, std::nullopt});
    ASSERT_EQ(UploadSummary(UploadWaiting(first, server_->Url("bay1"))), "sent 1, waiting 0, refused 0");
    const std::string uuid = first.Get(a)->uuid;

    const std::int64_t before = second.Begin(Request("VAN-2", "set-clock"));
    const std::int64_t forged = second.Begin(Request("VAN-1", "apply fleet.s_u"));
    const std::int64_t after = second.Begin(Request("VAN-3", "set-clock"));
    Forge(second, forged, uuid, 9);
    const UploadOutcome outcome = UploadWaiting(second, server_->Url("bay2"));
    EXPECT_EQ(UploadSummary(outcome), "sent 2, waiting 0, refused 1") << outcome.error;
    ASSERT_EQ(outcome.refusals.size(), 1u);
    EXPECT_EQ(outcome.refusals[0].id, forged);
    EXPECT_EQ(outcome.refusals[0].refusal, "other-pc");
    // Set aside: not sent again, still listed.
    EXPECT_EQ(UploadSummary(UploadWaiting(second, server_->Url("bay2"))), "sent 0, waiting 0, refused 1");

    RecordServer server = RecordServer::Connect(server_->Url("bay2"));
    const std::optional<ServerEntry> kept = server.Get(uuid);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->entry.vehicle, "VAN-1");
    EXPECT_EQ(kept->entry.outcome, Outcome::kVerified);
    EXPECT_EQ(kept->pcRole, "bay1");
    EXPECT_EQ(server.List({}).size(), 3u);
    for (const std::int64_t id : {before, after}) EXPECT_TRUE(server.Get(second.Get(id)->uuid).has_value());
    EXPECT_EQ(server.Get(second.Get(before)->uuid)->pcRole, "bay2");

    // Neither deleting nor naming another owner is let through.
    pg::Connection bay2 = pg::Connection::Open(server_->Url("bay2"), 3);
    EXPECT_THROW(bay2.Exec("DELETE FROM hexor_record"), RecordServerError);
    EXPECT_EQ(ServerEntries().size(), 3u);
    EXPECT_THROW(bay2.Exec("UPDATE hexor_record SET pc_role = 'bay1'"), RecordServerError);
    EXPECT_THROW(bay2.Exec("INSERT INTO hexor_record_revision SELECT * FROM hexor_record_revision"),
                 RecordServerError);
    EXPECT_EQ(bay2.Exec("UPDATE hexor_record SET vehicle = 'TAMPERED'").Rows(), 0);
    EXPECT_EQ(RecordServer::Connect(Url()).Get(uuid)->entry.vehicle, "VAN-1");
}

TEST_F(RecordServerTest, APoisonedEntryIsSetAsideWithTheServersReasonAndTheOthersArrive)
{
    ASSERT_TRUE(server_->Sql("ALTER TABLE hexor_record ADD CONSTRAINT no_poison CHECK (vehicle <> 'POISON')"));
    TempFolder pc;
    History history = History::Open(pc.path());
    history.Begin(Request("VAN-1", "set-clock"));
    const std::int64_t poisoned = history.Begin(Request("POISON", "set-clock"));
    history.Begin(Request("VAN-3", "set-clock"));
    const UploadOutcome outcome = UploadWaiting(history, Url());
    EXPECT_EQ(UploadSummary(outcome), "sent 2, waiting 0, refused 1") << outcome.error;
    ASSERT_EQ(outcome.refusals.size(), 1u);
    EXPECT_EQ(outcome.refusals[0].id, poisoned);
    EXPECT_EQ(outcome.refusals[0].refusal, "content");
    EXPECT_NE(outcome.refusals[0].serverReason.find("no_poison"), std::string::npos)
        << outcome.refusals[0].serverReason;
    EXPECT_EQ(ServerEntries().size(), 2u);
    // A later revision (its completion) is tried again.
    history.Complete(poisoned, {After(), Outcome::kSet, {}, std::nullopt});
    EXPECT_EQ(history.WaitingCount(), 1);
    ASSERT_TRUE(server_->Sql("ALTER TABLE hexor_record DROP CONSTRAINT no_poison"));
    EXPECT_EQ(UploadSummary(UploadWaiting(history, Url())), "sent 1, waiting 0, refused 0");
}

TEST_F(RecordServerTest, EveryRevisionIsKeptWithItsSender)
{
    TempFolder pc;
    History history = History::Open(pc.path());
    const std::int64_t id = history.Begin(Request("Van 12", "apply van.s_u"));
    ASSERT_EQ(UploadSummary(UploadWaiting(history, Url())), "sent 1, waiting 0, refused 0");
    history.Complete(id, {After(), Outcome::kVerified, {}, std::nullopt});
    ASSERT_EQ(UploadSummary(UploadWaiting(history, Url())), "sent 1, waiting 0, refused 0");
    const std::vector<ServerRevision> revisions = RecordServer::Connect(Url()).Revisions(history.Get(id)->uuid);
    ASSERT_EQ(revisions.size(), 2u);
    EXPECT_EQ(revisions[0].revision, 1);
    EXPECT_EQ(revisions[0].outcome, Outcome::kUnfinished);
    EXPECT_EQ(revisions[1].revision, 2);
    EXPECT_EQ(revisions[1].outcome, Outcome::kVerified);
    EXPECT_EQ(revisions[1].sentBy, "hexor");
    EXPECT_EQ(ServerEntries().at(0).entry.outcome, Outcome::kVerified);
}

// The filters mean the same on the server as in the local history: the
// whole name, '*' for any text, ASCII letters in any case and no other
// letter folded; since at or after, until before.
TEST_F(RecordServerTest, EveryFilterListsTheSameEntriesLocallyAndOnTheServer)
{
    TempFolder pc;
    History history = History::Open(pc.path());
    for (const char* vehicle : {"Ünïcødé", "VAN-3a", "van-3b", "VAN-30", "xVAN-3",
                                "50%_off", "a\\b"}) {
        history.Begin(Request(vehicle, "set-clock"));
    }
    ASSERT_EQ(UploadSummary(UploadWaiting(history, Url())), "sent 7, waiting 0, refused 0");
    const std::vector<HistoryEntry> all = history.List({});
    const std::int64_t middle = all[3].timeMs;
    RecordServer server = RecordServer::Connect(Url());
    auto vehicles = [](const auto& entries) {
        std::multiset<std::string> names;
        for (const auto& e : entries) {
            if constexpr (std::is_same_v<std::decay_t<decltype(e)>, ServerEntry>) {
                names.insert(e.entry.vehicle);
            } else {
                names.insert(e.vehicle);
            }
        }
        return names;
    };
    const HistoryFilter filters[] = {
        {"ÜNÏCØDÉ", std::nullopt, 0, std::nullopt},  // other letters' case: not folded
        {"Ünïcødé", std::nullopt, 0, std::nullopt},
        {"van-3*", std::nullopt, 0, std::nullopt},
        {"VAN-3", std::nullopt, 0, std::nullopt},
        {"*van-3*", std::nullopt, 0, std::nullopt},
        {"50%_off", std::nullopt, 0, std::nullopt},
        {"50*", std::nullopt, 0, std::nullopt},
        {"5_%off", std::nullopt, 0, std::nullopt},
        {"a\\b", std::nullopt, 0, std::nullopt},
        {"", middle, 0, std::nullopt},
        {"", std::nullopt, 0, middle},
        {"van*", std::nullopt, 2, std::nullopt},
    };
    for (const HistoryFilter& f : filters) {
        EXPECT_EQ(vehicles(server.List(f)), vehicles(history.List(f))) << "vehicle filter " << f.vehicle;
    }
    EXPECT_TRUE(server.List(filters[0]).empty());
    EXPECT_EQ(server.List(filters[2]).size(), 3u);
}

TEST_F(RecordServerTest, ADamagedSetupArrivesAndShowsDamaged)
{
    TempFolder pc;
    History history = History::Open(pc.path());
    const std::int64_t id = history.Begin(Request("Van 12", "apply van.s_u"));
    history.Complete(id, {After(), Outcome::kSet, {}, std::nullopt});
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(history.file().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "UPDATE entries SET before = '1 2 x'", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(history.Get(id)->beforeDamaged);
    ASSERT_EQ(UploadSummary(UploadWaiting(history, Url())), "sent 1, waiting 0, refused 0");
    const HistoryEntry e = ServerEntries().at(0).entry;
    EXPECT_TRUE(e.beforeDamaged);
    EXPECT_FALSE(e.afterDamaged);
    EXPECT_EQ(HistoryEntryJson(e), HistoryEntryJson(*history.Get(id)));
}

TEST_F(RecordServerTest, AnEntryWithoutAValidUuidIsNeverCountedAsSent)
{
    TempFolder pc;
    History history = History::Open(pc.path());
    const std::int64_t id = history.Begin(Request("Van 12", "set-clock"));
    history.Begin(Request("Van 13", "set-clock"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(history.file().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, ("UPDATE entries SET uuid = 'x' WHERE id = " + std::to_string(id)).c_str(), nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const UploadOutcome outcome = UploadWaiting(history, Url());
    EXPECT_EQ(UploadSummary(outcome), "sent 1, waiting 0, refused 1");
    ASSERT_EQ(outcome.refusals.size(), 1u);
    EXPECT_EQ(outcome.refusals[0].refusal, "invalid-uuid");
    EXPECT_EQ(ServerEntries().size(), 1u);
}

// A history file as an earlier version wrote it (schema 2: no UUIDs), with
// `count` entries.
void MakeSchema2File(const std::filesystem::path& folder, int count)
{
    {
        History history = History::Open(folder);
        for (int k = 0; k < count; ++k) history.Begin(Request("Van", "send " + std::to_string(k)));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / kHistoryFileName).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "DROP INDEX entries_uuid; DROP INDEX entries_waiting; ALTER TABLE entries DROP COLUMN uuid;"
                           " ALTER TABLE entries DROP COLUMN revision; ALTER TABLE entries DROP COLUMN"
                           " uploaded_revision; ALTER TABLE entries DROP COLUMN fleet;"
                           " ALTER TABLE entries DROP COLUMN request_code; ALTER TABLE entries DROP COLUMN request_args;"
                           " PRAGMA user_version=2",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// A file of schema 1 or 2 gets a UUID for each entry, derived from what
// the entry holds, and every entry waits.
TEST(HistorySchema3Test, EarlierFilesGetDerivedUuidsAndEveryEntryWaits)
{
    TempFolder folder;
    MakeSchema2File(folder.path(), 3);
    EXPECT_EQ(History::Open(folder.path(), History::Mode::kRead).List({}).at(0).uuid, "");

    History history = History::Open(folder.path());
    history.Begin(Request("Van", "set-clock"));
    const std::vector<HistoryEntry> entries = history.List({});
    ASSERT_EQ(entries.size(), 4u);
    std::set<std::string> uuids;
    for (const HistoryEntry& e : entries) {
        EXPECT_TRUE(IsUuid(e.uuid)) << e.uuid;
        EXPECT_NE(std::string("89ab").find(e.uuid[19]), std::string::npos) << e.uuid;
        if (e.id <= 3) {
            EXPECT_EQ(e.uuid, EntryUuid(e.host, e.id, e.timeMs, e.request));
        }
        uuids.insert(e.uuid);
    }
    EXPECT_EQ(entries[0].uuid[14], '4');  // an entry of its own: random
    EXPECT_EQ(entries[1].uuid[14], '5');
    EXPECT_EQ(uuids.size(), 4u);
    EXPECT_EQ(history.WaitingCount(), 4);
    // The derivation itself: version 5 over the namespace of the record's
    // entries (as any implementation of the standard computes it).
    EXPECT_EQ(EntryUuid("bench1", 7, 1765733471000, "set-clock"), "88a87b3e-f2c6-5a53-901d-165f41204f01");
    EXPECT_NE(EntryUuid("bench1", 7, 1765733471000, "set-clock"), EntryUuid("bench1", 7, 1765733471001, "set-clock"));
    EXPECT_NE(EntryUuid("ab", 1, 0, "c"), EntryUuid("a", 1, 0, "bc"));
}

TEST_F(RecordServerTest, AnOlderHistoryCopiedToTwoPcsGivesOneServerEntryPerEntry)
{
    MakePcRole("bay1");
    MakePcRole("bay2");
    TempFolder pc1;
    TempFolder pc2;
    MakeSchema2File(pc1.path(), 3);
    std::filesystem::copy_file(pc1 / kHistoryFileName, pc2 / kHistoryFileName);
    History first = History::Open(pc1.path());
    History second = History::Open(pc2.path());
    EXPECT_EQ(UploadSummary(UploadWaiting(first, server_->Url("bay1"))), "sent 3, waiting 0, refused 0");
    const UploadOutcome again = UploadWaiting(second, server_->Url("bay2"));
    EXPECT_EQ(UploadSummary(again), "sent 3, waiting 0, refused 0") << again.error;
    const std::vector<ServerEntry> entries = ServerEntries();
    EXPECT_EQ(entries.size(), 3u);
    for (const ServerEntry& e : entries) EXPECT_EQ(e.pcRole, "bay1");
}

// A configuration file edited by hand to hold a password: refused when it
// is written, and when it is read the upload refuses it before connecting.
TEST(RecordServerUrlTest, APasswordInTheConfigurationFileIsNeverUsedNorShown)
{
    TempFolder folder;
    ConfigFile config(folder / "DiagIniFile.ini");
    const std::string url = "postgresql://fitter:Se/cret@Pw@records/workshop";
    EXPECT_THROW(WriteRecordServer(config, url), ConfigError);
    EXPECT_THROW(WriteRecordServer(config, "host=records password='a b' dbname=w"), ConfigError);
    config.WriteString(kRecordSection, kRecordServerKey, url);
    ASSERT_EQ(ReadRecordServer(config), url);
    History history = History::Open(folder.path());
    history.Begin(Request("Van 12", "set-clock"));
    const UploadOutcome outcome = UploadWaiting(history, ReadRecordServer(config));
    EXPECT_EQ(UploadSummary(outcome), "sent 0, waiting 1, refused 0");
    EXPECT_NE(outcome.error.find("~/.pgpass"), std::string::npos) << outcome.error;
    EXPECT_EQ(outcome.error.find("Se/cret"), std::string::npos) << outcome.error;
    EXPECT_EQ(outcome.error.find("Pw"), std::string::npos) << outcome.error;
    ASSERT_TRUE(outcome.failure.has_value());
    EXPECT_EQ(outcome.failure->problem, RecordServerProblem::kPasswordInUrl);
}

struct UrlCase {
    const char* url;
    const char* shown;
    bool holdsPassword;
};

TEST(RecordServerUrlTest, PasswordIsLeftOutOfWhatIsShown)
{
    const UrlCase cases[] = {
        {"postgresql://fitter@records/workshop?sslmode=verify-full",
         "postgresql://fitter@records/workshop?sslmode=verify-full", false},
        {"postgresql://fitter:s3cret@records:5433/workshop?sslmode=verify-full",
         "postgresql://fitter@records:5433/workshop?sslmode=verify-full", true},
        {"postgres://fitter:s3cret@records/workshop", "postgres://fitter@records/workshop", true},
        {"postgresql://records/workshop?password=s3cret&sslmode=require",
         "postgresql://records/workshop?sslmode=require", true},
        {"postgresql://records/workshop?sslmode=require&password=s3cret", "postgresql://records/workshop?sslmode=require",
         true},
        {"host=records dbname=workshop password=s3cret user=fitter", "host=records dbname=workshop user=fitter", true},
        {"host=records password='s3 cret' dbname=workshop", "host=records dbname=workshop", true},
        {"postgresql:///workshop?host=/tmp/x&user=hexor", "postgresql:///workshop?host=/tmp/x&user=hexor", false},
        // Passwords with the characters that end a URI's parts.
        {"postgresql://fitter:Se/cretPw@host/db", "postgresql://fitter@host/db", true},
        {"postgresql://fitter:Env?Secret2@host/db", "postgresql://fitter@host/db", true},
        {"postgresql://fitter:a@b@host/db?sslmode=require", "postgresql://fitter@host/db?sslmode=require", true},
        {"postgresql://fitter:pc%25t@host/db", "postgresql://fitter@host/db", true},
        {"postgresql://host/db?pass%77ord=S3&user=fitter", "postgresql://host/db?user=fitter", true},
        {"postgresql://host/db?user=fitter&password=a/b?c", "postgresql://host/db?user=fitter", true},
        {"host=records password = 's3 /?@%' dbname=workshop", "host=records dbname=workshop", true},
    };
    for (const UrlCase& c : cases) {
        EXPECT_EQ(ServerUrlShown(c.url), c.shown) << c.url;
        EXPECT_EQ(ServerUrlHoldsPassword(c.url), c.holdsPassword) << c.url;
        EXPECT_EQ(ServerUrlProblem(c.url), "") << c.url;
    }
    EXPECT_NE(ServerUrlProblem("postgresql://records/workshop?colour=blue"), "");
    // Refused before anything is sent: no server is needed for that.
    for (const UrlCase& c : cases) {
        if (!c.holdsPassword) continue;
        try {
            pg::Connection::Open(c.url, 3);
            ADD_FAILURE() << "opened " << c.url;
        } catch (const RecordServerError& e) {
            EXPECT_EQ(e.reason(), RecordServerError::Reason::kRefused) << c.url;
            EXPECT_NE(std::string(e.what()).find("~/.pgpass"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.shown), std::string::npos) << e.what();
        }
    }
    EXPECT_NE(ServerUrlProblem(""), "");
}

}  // namespace
}  // namespace diag
