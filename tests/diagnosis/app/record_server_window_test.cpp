// The record server in the window: Communicate > Workshop... keeps its URL
// in [Record] Server (never a password), and the status bar counts the
// entries not yet on the server while writes go on without it.
#include "window_fixture.h"

#include "core/config_file.h"
#include "core/history.h"
#include "core/record_config.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>
#include <iterator>

namespace diag::test {
namespace {

// Runs `act` on the first visible dialog once the command's modal loop
// shows it.
void WhenDialogShown(std::function<void(QDialog*)> act)
{
    auto* timer = new QTimer(qApp);  // owned by the application until done
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* found = qobject_cast<QDialog*>(w);
            if (found == nullptr || !found->isVisible()) continue;
            timer->stop();
            timer->deleteLater();
            act(found);
            return;
        }
    });
    timer->start(10);
}

ConnectionState Connected(std::uint64_t number)
{
    ConnectionState s;
    s.number = number;
    s.connected = true;
    s.port = 1;
    s.device = "/dev/ttyUSB0";
    s.identification = "3.0b,Hexor";
    return s;
}

std::string FileText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RecordServerWindowTest : public WindowTest {
protected:
    void TypeServer(const QString& url)
    {
        WhenDialogShown([url](QDialog* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("EdtRecordServer"))->setText(url);
            dialog->accept();
        });
        Trigger("Workshop");
    }
    void SendUnits()
    {
        StartInstrument();
        CreateWindow();
        search->state = Connected(1);
        window->TmrStartTimer();
        ASSERT_TRUE(window->TripSetupRead());
        window->LblDistUnitClick();  // memory: Meter -> Miles
        dialogs.shown.clear();
        sim->clearReceived();
        Trigger("MnuUnits");
        ASSERT_EQ(Writes(), std::vector<std::string>{"M1SE12001"});
    }
};

TEST_F(RecordServerWindowTest, WorkshopDialogKeepsTheServerButNeverAPassword)
{
    NoInstrument();
    CreateWindow();
    TypeServer(QStringLiteral(" postgresql://fitter@records/workshop?sslmode=verify-full "));
    EXPECT_EQ(ReadRecordServer(ConfigFile(configFile)), "postgresql://fitter@records/workshop?sslmode=verify-full");
    EXPECT_TRUE(dialogs.Texts("Failure").empty());

    const std::string before = FileText(configFile);
    TypeServer(QStringLiteral("postgresql://fitter:s3cret@records/workshop"));
    ASSERT_EQ(dialogs.Texts("Failure").size(), 1U);
    EXPECT_TRUE(dialogs.Texts("Failure")[0].contains(QStringLiteral("~/.pgpass"))) << dialogs.Texts("Failure")[0].toStdString();
    EXPECT_EQ(FileText(configFile), before);
    EXPECT_EQ(FileText(configFile).find("s3cret"), std::string::npos);

    TypeServer(QString());
    EXPECT_EQ(ReadRecordServer(ConfigFile(configFile)), "");
}

TEST_F(RecordServerWindowTest, WithoutAServerNothingChanges)
{
    SendUnits();
    EXPECT_FALSE(Find("LblRecord")->isVisible());
    QTest::qWait(50);
    EXPECT_FALSE(Find("LblRecord")->isVisible());
    EXPECT_EQ(FileText(configFile).find("[Record]"), std::string::npos);
}

TEST_F(RecordServerWindowTest, ServerNotThereWritesGoOnAndTheStatusBarCountsTheWaitingEntries)
{
    // A socket folder without a server: the connection is refused at once.
    const std::string url = "postgresql://fitter:s3cret@/workshop?host=" + (storeFolder / "no-server").string();
    std::filesystem::create_directories(storeFolder / "no-server");
    {
        ConfigFile config(configFile);
        config.WriteString(kRecordSection, kRecordServerKey, url);  // as a hand-edited file might hold it
    }
    SendUnits();
    EXPECT_EQ(History::Open(storeFolder, History::Mode::kRead).List({}).size(), 1U);
    QLabel* status = Find("LblRecord");
    for (int waited = 0; !status->isVisible() && waited < 5000; waited += 20) QTest::qWait(20);
    ASSERT_TRUE(status->isVisible());
    EXPECT_EQ(status->text(), QStringLiteral("Record: 1 entry not yet on the server"));
    // The password a hand-edited file holds is refused before connecting.
    EXPECT_TRUE(status->toolTip().contains(QStringLiteral("holds a password and is not used"))) << status->toolTip().toStdString();
    EXPECT_TRUE(status->toolTip().contains(QStringLiteral("postgresql://fitter@/workshop")));
    EXPECT_FALSE(status->toolTip().contains(QStringLiteral("s3cret")));
    // The send reported as without a server: nothing asks or fails.
    EXPECT_TRUE(dialogs.Texts("Failure").empty());
    EXPECT_TRUE(dialogs.Texts("Error").empty());
    EXPECT_TRUE(dialogs.Texts("Warning").empty());
}

}  // namespace
}  // namespace diag::test
