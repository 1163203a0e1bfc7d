// The record server against a real PostgreSQL that the program starts in
// a temporary folder (one for all cases): PCs sharing one record, a server
// that is down or stops in the middle of an upload, uploads sent twice,
// completions after an unfinished upload, refused sign-ins.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>

#include "core_test_support.h"
#include "history.h"
#include "pg_db.h"
#include "pg_test_server.h"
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
        ASSERT_TRUE(server_->Sql("DROP TABLE IF EXISTS hexor_record, hexor_record_schema"));
    }
    static std::string Url() { return server_->Url(); }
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
        EXPECT_EQ(UploadSummary(sent), "sent 1, waiting 0");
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
    EXPECT_EQ(UploadSummary(UploadWaiting(history, Url())), "sent 3, waiting 0");
    const std::string rows = RowVersions();

    RecordServer server = RecordServer::Connect(Url());
    server.Upload(batch);
    EXPECT_EQ(UploadSummary(UploadWaiting(history, Url())), "sent 0, waiting 0");
    EXPECT_EQ(RowVersions(), rows);
    EXPECT_EQ(ServerEntries().size(), 3u);
}

TEST_F(RecordServerTest, CompletionAfterAnUnfinishedUploadReplacesItNeverTheReverse)
{
    TempFolder pc;
    History history = History::Open(pc.path());
    const std::int64_t id = history.Begin(Request("Van 12", "apply van.s_u"));
    const std::vector<History::WaitingEntry> unfinished = history.Waiting(0);
    EXPECT_EQ(UploadSummary(UploadWaiting(history, Url())), "sent 1, waiting 0");
    ASSERT_EQ(ServerEntries().at(0).entry.outcome, Outcome::kUnfinished);

    history.Complete(id, {After(), Outcome::kSet, {}, std::nullopt});
    EXPECT_EQ(history.WaitingCount(), 1);
    EXPECT_EQ(UploadSummary(UploadWaiting(history, Url())), "sent 1, waiting 0");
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
    EXPECT_EQ(UploadSummary(UploadWaiting(history, Url())), "sent 1, waiting 0");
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
    EXPECT_EQ(UploadSummary(down), "sent 0, waiting 1");
    EXPECT_NE(down.error.find("cannot be reached"), std::string::npos) << down.error;
    EXPECT_EQ(history.List({}).size(), 1u);

    ASSERT_TRUE(server_->Start());
    const UploadOutcome back = UploadWaiting(history, Url());
    EXPECT_EQ(UploadSummary(back), "sent 1, waiting 0");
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
    EXPECT_EQ(UploadSummary(cut), "sent 50, waiting 70");
    EXPECT_NE(cut.error.find("record server"), std::string::npos) << cut.error;

    ASSERT_TRUE(server_->Start());
    EXPECT_EQ(ServerEntries().size(), 50u);  // the batch under way was not kept in part
    EXPECT_EQ(UploadSummary(UploadWaiting(history, Url())), "sent 70, waiting 0");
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
    EXPECT_EQ(UploadSummary(outcome), "sent 0, waiting 1");
    EXPECT_NE(outcome.error.find(c.message), std::string::npos) << outcome.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordServerRefusalTest,
    ::testing::Values(RefusedCase{"WrongPassword", "*:*:*:fitter:wrong", "fitter", true,
                                  RecordServerError::Reason::kRefused, "password authentication failed"},
                      RefusedCase{"NoPassword", "*:*:*:nobody-else:x", "fitter", true,
                                  RecordServerError::Reason::kRefused, "refused the connection"},
                      RefusedCase{"NoServer", "*:*:*:hexor:wrong", "hexor", false,
                                  RecordServerError::Reason::kUnreachable, "cannot be reached"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST_F(RecordServerTest, AUserWithSelectInsertAndUpdateOnlyUploadsAndReads)
{
    TempFolder pc;
    History history = History::Open(pc.path());
    history.Begin(Request("Van 12", "set-clock"));
    RecordServer::Connect(Url()).Prepare();
    ASSERT_TRUE(server_->Sql("GRANT SELECT, INSERT, UPDATE ON hexor_record, hexor_record_schema TO fitter"));
    const PasswordFile password(pc, "*:*:*:fitter:right");
    EXPECT_EQ(UploadSummary(UploadWaiting(history, server_->Url("fitter"))), "sent 1, waiting 0");
    EXPECT_EQ(RecordServer::Connect(server_->Url("fitter")).List({}).size(), 1u);
}

TEST_F(RecordServerTest, RecordOfALaterVersionIsNotWritten)
{
    RecordServer::Connect(Url()).Prepare();
    ASSERT_TRUE(server_->Sql("UPDATE hexor_record_schema SET version = 2"));
    TempFolder pc;
    History history = History::Open(pc.path());
    history.Begin(Request("Van 12", "set-clock"));
    const UploadOutcome outcome = UploadWaiting(history, Url());
    EXPECT_EQ(UploadSummary(outcome), "sent 0, waiting 1");
    EXPECT_NE(outcome.error.find("later version (schema 2)"), std::string::npos) << outcome.error;
}

TEST_F(RecordServerTest, TextThatIsNotUtf8GoesAsReplacementCharacters)
{
    TempFolder pc;
    History history = History::Open(pc.path());
    HistoryRequest request = Request("Fahrzeug \xE4", "set-clock");
    request.identification = "Hexor \xB0";
    history.Begin(request);
    EXPECT_EQ(UploadSummary(UploadWaiting(history, Url())), "sent 1, waiting 0");
    const HistoryEntry e = ServerEntries().at(0).entry;
    EXPECT_EQ(e.vehicle, "Fahrzeug \xEF\xBF\xBD");
    EXPECT_EQ(e.identification, "Hexor \xEF\xBF\xBD");
}

// A file of schema 1 or 2 gets a UUID for each entry, and every entry waits.
TEST(HistorySchema3Test, EarlierFilesGetUuidsAndEveryEntryWaits)
{
    TempFolder folder;
    {
        History history = History::Open(folder.path());
        for (int k = 0; k < 3; ++k) history.Begin(Request("Van", "send"));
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
    EXPECT_EQ(History::Open(folder.path(), History::Mode::kRead).List({}).at(0).uuid, "");

    History history = History::Open(folder.path());
    history.Begin(Request("Van", "set-clock"));
    const std::vector<HistoryEntry> entries = history.List({});
    ASSERT_EQ(entries.size(), 4u);
    std::set<std::string> uuids;
    for (const HistoryEntry& e : entries) {
        EXPECT_TRUE(IsUuid(e.uuid)) << e.uuid;
        EXPECT_EQ(e.uuid[14], '4') << e.uuid;
        EXPECT_NE(std::string("89ab").find(e.uuid[19]), std::string::npos) << e.uuid;
        uuids.insert(e.uuid);
    }
    EXPECT_EQ(uuids.size(), 4u);
    EXPECT_EQ(history.WaitingCount(), 4);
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
    };
    for (const UrlCase& c : cases) {
        EXPECT_EQ(ServerUrlShown(c.url), c.shown) << c.url;
        EXPECT_EQ(ServerUrlHoldsPassword(c.url), c.holdsPassword) << c.url;
        EXPECT_EQ(ServerUrlProblem(c.url), "") << c.url;
    }
    EXPECT_NE(ServerUrlProblem("postgresql://records/workshop?colour=blue"), "");
    EXPECT_NE(ServerUrlProblem(""), "");
}

}  // namespace
}  // namespace diag
