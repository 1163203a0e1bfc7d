// The window's side of the record server, against a PostgreSQL that the
// program starts itself (one for all cases): uploads on their worker thread
// (Upload returns at once, the entries reach the server, a server that stops
// leaves them counted in the status text, and they go when it is back), and
// View > History's "All PCs".
#include "history_window.h"
#include "record_uploader.h"

#include "core/config_file.h"
#include "core/history.h"
#include "core/pg_db.h"
#include "core/record_config.h"
#include "core_test_support.h"
#include "pg_test_server.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "watchdog.h"

namespace diag {
namespace {

using testing_support::PgTestServer;
using testing_support::TempFolder;

HistoryRequest Request(const std::string& vehicle)
{
    HistoryRequest request;
    request.tool = "Diagnosis";
    request.toolVersion = "1.0.0";
    request.vehicle = vehicle;
    request.request = "Send all default factory settings to Hexor";
    request.before = FactoryDefaults();
    return request;
}

// The status text of the next upload's end.
QString NextStatus(QSignalSpy& spy)
{
    if (spy.isEmpty() && !spy.wait(10000)) return QStringLiteral("(no status)");
    return spy.takeFirst().at(0).toString();
}

class RecordServerAppTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!server_) server_ = std::make_unique<PgTestServer>();
    }
    void SetUp() override
    {
        if (!server_->running()) server_->Start();
        ASSERT_TRUE(server_->running());
        ASSERT_TRUE(server_->Sql("DROP TABLE IF EXISTS hexor_record, hexor_record_schema, hexor_record_revision,"
                                 " hexor_fleet_member CASCADE; DROP FUNCTION IF EXISTS hexor_record_stamp,"
                                 " hexor_record_keep, hexor_fold CASCADE"));
        RecordServer::Connect(server_->Url()).Setup();
    }
    static std::unique_ptr<PgTestServer> server_;
};

std::unique_ptr<PgTestServer> RecordServerAppTest::server_;

TEST_F(RecordServerAppTest, UploadsOnItsThreadAndCountsWhatWaits)
{
    PgTestServer& server = *server_;
    TempFolder folder;
    {
        ConfigFile config(folder / "DiagIniFile.ini");
        WriteRecordServer(config, server.Url());
    }
    History history = History::Open(folder.path());
    history.Complete(history.Begin(Request("VAN-1")), {FactoryDefaults(), Outcome::kSet, {}, std::nullopt});
    history.Begin(Request("VAN-2"));

    TRecordUploader uploader(folder.path(), folder / "DiagIniFile.ini", nullptr);
    QSignalSpy spy(&uploader, &TRecordUploader::StatusChanged);
    uploader.Upload();
    EXPECT_TRUE(uploader.Busy());  // returned before the server answered
    uploader.Upload();             // asked again meanwhile: runs once more after it
    EXPECT_EQ(NextStatus(spy), QString());
    EXPECT_EQ(NextStatus(spy), QString());
    EXPECT_EQ(RecordServer::Connect(server.Url()).List({}).size(), 2U);

    ASSERT_TRUE(server.Stop());
    history.Begin(Request("VAN-3"));
    uploader.Upload();
    EXPECT_EQ(NextStatus(spy), QStringLiteral("Record: 1 entry not yet on the server"));

    ASSERT_TRUE(server.Start());
    uploader.Upload();
    EXPECT_EQ(NextStatus(spy), QString());
    EXPECT_EQ(RecordServer::Connect(server.Url()).List({}).size(), 3U);
}

// Waits, with the event loop running, until `done` or 10 s.
bool WaitFor(const std::function<bool()>& done)
{
    for (int waited = 0; !done() && waited < 10000; waited += 20) QTest::qWait(20);
    return done();
}

TEST_F(RecordServerAppTest, HistoryListsAllPcsBesideThisPcWhileAServerIsSet)
{
    TempFolder pc1;
    TempFolder pc2;
    for (const auto& [folder, vehicle] : {std::pair{&pc1, "VAN-1"}, std::pair{&pc2, "VAN-2"}}) {
        History history = History::Open(folder->path());
        history.Begin(Request(vehicle));
        ASSERT_EQ(UploadWaiting(history, server_->Url()).waiting, 0);
    }
    std::string url = server_->Url();
    THistoryWindow window(pc1.path(), [](const SetupRecord&) {});
    window.SetRecordServer([&url] { return url; });
    window.show();
    auto* scope = window.findChild<QComboBox*>(QStringLiteral("CmbScope"));
    auto* state = window.findChild<QLabel*>(QStringLiteral("LblState"));
    ASSERT_NE(scope, nullptr);
    EXPECT_TRUE(scope->isVisible());
    ASSERT_EQ(window.Entries().size(), 1U);

    window.ShowAllPcs(true);
    EXPECT_TRUE(window.ReadingServer());  // the window goes on meanwhile
    ASSERT_TRUE(WaitFor([&] { return !window.ReadingServer(); }));
    ASSERT_EQ(window.Entries().size(), 2U) << state->text().toStdString();
    EXPECT_EQ(state->text(), QStringLiteral("2 entries of all PCs"));
    window.SelectRow(0);
    EXPECT_FALSE(window.SelectedEntryId().has_value());  // no certificate from another PC's entry

    ASSERT_TRUE(server_->Stop());
    window.Refresh();
    ASSERT_TRUE(WaitFor([&] { return !window.ReadingServer(); }));
    EXPECT_TRUE(window.Entries().empty());
    EXPECT_TRUE(state->text().contains(QStringLiteral("cannot be reached"))) << state->text().toStdString();

    window.ShowAllPcs(false);
    EXPECT_EQ(window.Entries().size(), 1U);
    url.clear();  // the server unset in the configuration
    window.ShowAllPcs(true);
    EXPECT_FALSE(window.ShowsAllPcs());
    EXPECT_FALSE(scope->isVisible());
    EXPECT_EQ(window.Entries().size(), 1U);
}

// Untranslated, the window words each problem as tripctl does.
TEST(RecordServerWordsTest, TheWindowsEnglishIsTheCoresForEveryProblem)
{
    using P = RecordServerProblem;
    for (const P problem : {P::kPasswordInUrl, P::kNoAnswerConnect, P::kCannotBeReached, P::kRefusedSignIn,
                            P::kNotTrusted, P::kNoAnswerWithin, P::kLost, P::kGivenUp, P::kFailed, P::kOutOfMemory,
                            P::kNewer, P::kNotSetUp, P::kEarlierSetUp}) {
        for (const std::int64_t number : {std::int64_t{3}, std::int64_t{10000}, std::int64_t{300}}) {
            const RecordServerErrorInfo info{problem, "postgresql://bay1@records/workshop", "its reason", number, 2};
            EXPECT_EQ(TRecordUploader::ErrorText(info).toStdString(), RecordServerErrorText(info))
                << static_cast<int>(problem);
        }
    }
}

TEST(RecordServerWordsTest, TheStatusNamesRefusedWaitingAndUnencrypted)
{
    UploadOutcome o;
    RecordModel record;
    record.UploadBegun("postgresql://bay1@records/w");
    const auto ended = [&record, &o] {
        record.UploadEnded(o, std::chrono::system_clock::now());
        return TRecordUploader::StatusText(record);
    };
    EXPECT_EQ(ended(), QString());
    o.encrypted = false;
    EXPECT_EQ(ended(), QStringLiteral("Record: the connection to the server is not encrypted"));
    EXPECT_TRUE(TRecordUploader::DetailText(record).contains(QStringLiteral("not encrypted")));
    o.waiting = 2;
    EXPECT_EQ(ended(), QStringLiteral("Record: 2 entries not yet on the server"));
    o.refused = 1;
    EXPECT_EQ(ended(), QStringLiteral("Record: 1 entry refused by the server, 2 not yet on it"));
    o.waiting = 0;
    EXPECT_EQ(ended(), QStringLiteral("Record: 1 entry refused by the server"));
}

TEST_F(RecordServerAppTest, RefusedEntriesAreCountedWithTheServersReasons)
{
    ASSERT_TRUE(server_->Sql("ALTER TABLE hexor_record ADD CONSTRAINT no_poison CHECK (vehicle <> 'POISON')"));
    TempFolder folder;
    {
        ConfigFile config(folder / "DiagIniFile.ini");
        WriteRecordServer(config, server_->Url());
    }
    History history = History::Open(folder.path());
    history.Begin(Request("VAN-1"));
    const std::int64_t poisoned = history.Begin(Request("POISON"));
    TRecordUploader uploader(folder.path(), folder / "DiagIniFile.ini", nullptr);
    QSignalSpy spy(&uploader, &TRecordUploader::StatusChanged);
    uploader.Upload();
    ASSERT_TRUE(spy.wait(10000));
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("Record: 1 entry refused by the server"));
    const QString detail = spy.at(0).at(1).toString();
    EXPECT_TRUE(detail.contains(QStringLiteral("Entry %1: ").arg(poisoned))) << detail.toStdString();
    EXPECT_TRUE(detail.contains(QStringLiteral("no_poison"))) << detail.toStdString();
    EXPECT_FALSE(detail.contains(QStringLiteral("not encrypted"))) << "a unix socket is this PC";

    // View > History marks the entry with the reason.
    THistoryWindow window(folder.path(), [](const SetupRecord&) {});
    window.show();
    auto* grid = window.findChild<QTableWidget*>(QStringLiteral("GridEntries"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->rowCount(), 2);
    const QTableWidgetItem* outcome = grid->item(0, 4);  // newest first: the poisoned entry
    ASSERT_NE(outcome, nullptr);
    EXPECT_EQ(grid->item(0, 0)->text(), QString::number(poisoned));
    EXPECT_TRUE(outcome->text().contains(QStringLiteral("refused by the record server"))) << outcome->text().toStdString();
    EXPECT_TRUE(outcome->toolTip().contains(QStringLiteral("no_poison"))) << outcome->toolTip().toStdString();
    EXPECT_FALSE(grid->item(1, 4)->text().contains(QStringLiteral("refused")));
}

TEST_F(RecordServerAppTest, ClosingDoesNotWaitLongerThanItsBoundForAStuckUpload)
{
    TempFolder folder;
    {
        ConfigFile config(folder / "DiagIniFile.ini");
        WriteRecordServer(config, server_->Url());
    }
    History history = History::Open(folder.path());
    history.Begin(Request("VAN-1"));
    // A lock held by another session keeps the upload's statement waiting
    // for the server's answer (up to its 10 s answer timeout).
    pg::Connection holder = pg::Connection::Open(server_->Url(), 3);
    holder.Exec("BEGIN");
    holder.Exec("LOCK TABLE hexor_record IN ACCESS EXCLUSIVE MODE");
    auto uploader = std::make_unique<TRecordUploader>(folder.path(), folder / "DiagIniFile.ini", nullptr);
    uploader->Upload();
    QTest::qWait(500);
    ASSERT_TRUE(uploader->Busy());
    const auto start = std::chrono::steady_clock::now();
    uploader.reset();
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_LT(waited, TRecordUploader::kCloseWait + std::chrono::milliseconds(300));
    EXPECT_GT(waited, TRecordUploader::kCloseWait - std::chrono::milliseconds(300));
    holder.Exec("ROLLBACK");
    EXPECT_EQ(history.WaitingCount(), 1);  // nothing was marked that the server did not take
}

}  // namespace
}  // namespace diag

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    hexor::testing_support::InstallWatchdog();
    return RUN_ALL_TESTS();
}
