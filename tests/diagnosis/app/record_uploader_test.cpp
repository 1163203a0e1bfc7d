// The window's uploads on their worker thread, against a PostgreSQL that
// the program starts itself: Upload returns at once, the entries reach the
// server, a server that stops leaves them counted in the status text, and
// they go when it is back.
#include "record_uploader.h"

#include "core/config_file.h"
#include "core/history.h"
#include "core/record_config.h"
#include "core_test_support.h"
#include "pg_test_server.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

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

TEST(RecordUploaderTest, UploadsOnItsThreadAndCountsWhatWaits)
{
    PgTestServer server;
    ASSERT_TRUE(server.running());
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
    EXPECT_EQ(NextStatus(spy), QStringLiteral("Record: 1 entries not yet on the server"));

    ASSERT_TRUE(server.Start());
    uploader.Upload();
    EXPECT_EQ(NextStatus(spy), QString());
    EXPECT_EQ(RecordServer::Connect(server.Url()).List({}).size(), 3U);
}

}  // namespace
}  // namespace diag

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
