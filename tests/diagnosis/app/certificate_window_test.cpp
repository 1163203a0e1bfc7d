// File > Setup certificate... and Communicate > Workshop...: the print
// preview of the connected instrument's last entry with Save as PDF, and
// the workshop kept in the configuration file.
#include "window_fixture.h"

#include "core/certificate.h"
#include "core/check_code.h"
#include "core/config_file.h"
#include "core/history.h"
#include "core/record_config.h"
#include "core/record_web.h"
#include "history_window.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace diag::test {
namespace {

// Runs `act` on the first visible top-level widget of type T once the
// modal loop of the command under test shows it.
template <class T>
void WhenShown(std::function<void(T*)> act)
{
    // WhenShown() only starts this poll and returns, so call it before the command that opens the
    // dialog: that command then blocks in the dialog's modal loop, and the loop delivers the
    // ticks. A local timer would be gone by then.
    auto* timer = new QTimer(qApp);  // owned by the application until done
    // `timer` and `act` are captured by copy because the first tick comes after this function has
    // returned. `found` below is the dialog handed to `act`.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* found = qobject_cast<T*>(w);
            // The cast passes over other windows, such as the main window, and the visibility test
            // passes over a dialog that is built but not yet on screen. With T = QDialog every
            // visible class derived from QDialog matches.
            if (found == nullptr || !found->isVisible()) continue;
            // Stopped before `act` runs, because `act` may itself process events, and another tick
            // would then act on the same dialog twice. deleteLater() is used since the timer is
            // still emitting the signal that runs this lambda.
            timer->stop();
            timer->deleteLater();
            act(found);
            // One widget per call. The list was taken before `act` ran, so its other pointers may
            // no longer be valid once `act` has closed a dialog.
            return;
        }
    });
    timer->start(10);
}

// Tests share one pattern: fill the history in `storeFolder` or the file `configFile`, set the
// search state, arm WhenShown(), then trigger a command of the window and look at what `dialogs`
// recorded. The window and the test meet only through those files and that state.
class CertificateWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Each test starts unconnected. SaysWhyThereIsNoCertificate needs that for its first
        // message; the others call Connect() or name an entry directly.
        NoInstrument();
        CreateWindow();
    }

    // Entries 1 and 3 on /dev/ttyUSB0, 2 on another device; returns 3.
    std::int64_t WriteEntries()
    {
        // The ids 1, 2 and 3 come from a store that starts empty; tests compare window titles with
        // them, so adding or reordering entries here changes those expectations.
        History history = History::Open(storeFolder);
        HistoryRequest request;
        request.tool = "test";
        request.port = "COM1";
        request.device = "/dev/ttyUSB0";
        request.identification = "3.0b,Hexor";
        request.vehicle = "VAN 12";
        request.before = FactoryDefaults();
        // Begin() returns the entry's id and Complete() closes that entry with its outcome. The
        // request is reused below with only the device changed, so the three entries share
        // vehicle, port and identification.
        history.Complete(history.Begin(request), {FactoryDefaults(), Outcome::kSet, {}, std::nullopt});
        request.device = "/dev/ttyUSB1";
        history.Complete(history.Begin(request), {FactoryDefaults(), Outcome::kSet, {}, std::nullopt});
        request.device = "/dev/ttyUSB0";
        const std::int64_t last = history.Begin(request);
        // The newest entry for this device is a failed write, so the tests also show that such an
        // entry gets a certificate.
        history.Complete(last, {FactoryDefaults(), Outcome::kFailed, {7}, std::nullopt});
        return last;
    }

    void Connect(const std::string& device)
    {
        // No device is opened: the state is put in place directly. Only the device path varies
        // between tests, and it is what ties the instrument to its entries in the history.
        search->state = ConnectionState{1, true, 1, device, "3.0b,Hexor"};
    }

    // The text pdftotext reads from the certificate the preview saves.
    QString SavedCertificateText(const QString& pdf, const std::function<void()>& open)
    {
        // Queued before the preview opens, because the save command's file request is answered
        // from this list.
        dialogs.files.push_back(pdf);
        WhenShown<QPrintPreviewDialog>([](QPrintPreviewDialog* preview) {
            // A missing action is tolerated here so that reject() still runs; without it open()
            // would never return. The caller's check for expected text then fails instead.
            if (auto* save = preview->findChild<QAction*>(QStringLiteral("SaveCertificatePdf"))) save->trigger();
            preview->reject();
        });
        // Blocks until the preview is rejected, so the save has been triggered before pdftotext
        // reads the file.
        open();
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
        // Also false when pdftotext cannot be started. The text returned then holds none of the
        // expected strings and appears in the caller's failure output.
        if (!text.waitForFinished(30000)) return QStringLiteral("(pdftotext did not end)");
        return QString::fromUtf8(text.readAllStandardOutput());
    }
};

TEST_F(CertificateWindowTest, PreviewsTheConnectedInstrumentsLastEntryAndSavesItAsPdf)
{
    const std::int64_t last = WriteEntries();
    Connect("/dev/ttyUSB0");
    const QString pdf = QString::fromStdString((storeFolder / "cert.pdf").string());
    dialogs.files.push_back(pdf);
    QString title;
    bool saved = false;
    // Capturing locals by reference works because Trigger() below does not return before the
    // preview is closed.
    WhenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
        title = preview->windowTitle();
        auto* save = preview->findChild<QAction*>(QStringLiteral("SaveCertificatePdf"));
        if (save != nullptr) {
            save->trigger();
            // Recorded here and asserted after Trigger(): an ASSERT inside the lambda would leave
            // only the lambda, skip reject() and keep the modal loop running.
            saved = true;
        }
        preview->reject();
    });
    Trigger("SetupCertificate");
    EXPECT_EQ(title, QStringLiteral("Setup certificate, entry %1").arg(last));
    ASSERT_TRUE(saved);
    ASSERT_EQ(dialogs.fileRequests.size(), 1U);
    const QString day = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(dialogs.fileRequests[0].fileName, QStringLiteral("certificate-VAN 12-%1.pdf").arg(day));
    // No workshop is named: the window says where to name it.
    ASSERT_EQ(dialogs.Texts("Message").size(), 1U);
    EXPECT_TRUE(dialogs.Texts("Message")[0].contains("Communicate > Workshop..."));
    EXPECT_TRUE(dialogs.fileRequests[0].confirmOverwrite);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file starts with this marker, so the check shows a document was written without
    // depending on its contents.
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));
    EXPECT_TRUE(dialogs.Texts("Failure").empty());
}

TEST_F(CertificateWindowTest, TheEntrySelectedInTheHistoryIsTheOneCertified)
{
    WriteEntries();
    Connect("/dev/ttyUSB0");  // its last entry is 3; the history selects another
    window->findChild<QAction*>(QStringLiteral("MnuHistory"))->trigger();
    auto* history = window->findChild<THistoryWindow*>(QStringLiteral("FrmHistory"));
    ASSERT_NE(history, nullptr);
    // Rows count from 0, so row 1 is the middle one of the three entries.
    history->SelectRow(1);  // entry 2
    std::vector<QString> titles;
    auto record = [&titles](QPrintPreviewDialog* preview) {
        titles.push_back(preview->windowTitle());
        preview->reject();
    };
    // WhenShown() serves a single dialog, so `record` is armed again before each of the three
    // commands. The order of `titles` therefore tells which command gave which title.
    WhenShown<QPrintPreviewDialog>(record);
    history->findChild<QPushButton*>(QStringLiteral("BtnCertificate"))->click();
    WhenShown<QPrintPreviewDialog>(record);
    // The main window's command follows the selection while the history is open: it gives entry 2
    // although the connected instrument's last entry is 3.
    Trigger("SetupCertificate");
    history->close();
    WhenShown<QPrintPreviewDialog>(record);
    Trigger("SetupCertificate");  // the history closed: the instrument's last entry
    EXPECT_EQ(titles, (std::vector<QString>{QStringLiteral("Setup certificate, entry 2"),
                                            QStringLiteral("Setup certificate, entry 2"),
                                            QStringLiteral("Setup certificate, entry 3")}));
}

TEST_F(CertificateWindowTest, SaysWhyThereIsNoCertificate)
{
    Trigger("SetupCertificate");  // no instrument connected
    WriteEntries();
    // No entry was written for this device, so the instrument counts as connected but has no
    // record. No WhenShown() is armed in this test, as no preview is expected.
    Connect("/dev/ttyUSB7");
    Trigger("SetupCertificate");
    EXPECT_EQ(dialogs.Log(), (std::vector<std::string>{
                                 "Message: A setup certificate is made for the instrument connected, and no "
                                 "instrument is connected.",
                                 "Message: The workshop's record holds no write to the instrument on /dev/ttyUSB7.",
                             }));
    // WriteEntries() made entries 1 to 3, so 99 is absent. Asking for an entry by number reports
    // an Error, where the command above gives a Message.
    window->ShowCertificate(99);
    EXPECT_EQ(dialogs.Texts("Error"), std::vector<QString>{QStringLiteral("The workshop's record holds no entry 99.")});
}

TEST_F(CertificateWindowTest, WorkshopIsKeptInTheConfigurationFile)
{
    WhenShown<QDialog>([](QDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("EdtWorkshopName"))->setText(QStringLiteral("Fast Fit"));
        // The trailing space is deliberate: the stored address is expected without it.
        dialog->findChild<QLineEdit*>(QStringLiteral("EdtWorkshopAddress"))->setText(QStringLiteral("1 Mill Lane "));
        dialog->findChild<QLineEdit*>(QStringLiteral("EdtWorkshopPhone"))->setText(QStringLiteral("0113"));
        dialog->accept();
    });
    Trigger("Workshop");
    // A new ConfigFile reads the values back, so they must have reached the file and not just the
    // window.
    EXPECT_EQ(ReadWorkshop(ConfigFile(configFile)), (Workshop{"Fast Fit", "1 Mill Lane", "0113"}));
    QString shown;
    WhenShown<QDialog>([&shown](QDialog* dialog) {
        shown = dialog->findChild<QLineEdit*>(QStringLiteral("EdtWorkshopName"))->text();
        dialog->reject();
    });
    Trigger("Workshop");
    EXPECT_EQ(shown, QStringLiteral("Fast Fit"));
    EXPECT_EQ(ReadWorkshop(ConfigFile(configFile)).name, "Fast Fit");  // cancelled: kept
}

// An entry the record server holds as it stands carries its check code and,
// with [Record] Web=, the address that checks it; one still waiting for the
// server carries neither.
TEST_F(CertificateWindowTest, AnUploadedEntrysCertificateCarriesItsCheckCode)
{
    const std::int64_t last = WriteEntries();
    {
        // Set before either certificate is made, so the waiting entry lacks its check code because
        // of its state and not because no address is configured.
        ConfigFile config(configFile);
        WriteRecordWeb(config, "https://records.example/");
    }
    const QString waiting = SavedCertificateText(QString::fromStdString((storeFolder / "waiting.pdf").string()),
                                                 [&] { window->ShowCertificate(last); });
    // Checked first, since an empty or unreadable text would also pass the "Check code" test
    // below.
    EXPECT_TRUE(waiting.contains(QStringLiteral("VAN 12"))) << waiting.toStdString();
    EXPECT_FALSE(waiting.contains(QStringLiteral("Check code"))) << waiting.toStdString();

    History history = History::Open(storeFolder);
    // Marking the entries in the local store takes the place of an upload; no server is needed.
    // The window stays open, so the second ShowCertificate() must pick up the changed state.
    history.MarkUploaded(history.Waiting(0));
    const std::string code = CheckCode(*history.Get(last));
    const QString uploaded = SavedCertificateText(QString::fromStdString((storeFolder / "uploaded.pdf").string()),
                                                  [&] { window->ShowCertificate(last); });
    EXPECT_TRUE(uploaded.contains(QString::fromStdString("Check code: " + code))) << uploaded.toStdString();
    // The configured address ends in a slash and the printed one has a single slash before
    // "verify".
    EXPECT_TRUE(uploaded.contains(QString::fromStdString("https://records.example/verify/" + code)))
        << uploaded.toStdString();
    EXPECT_TRUE(dialogs.Texts("Failure").empty());
}

TEST_F(CertificateWindowTest, TheRecordsWebAddressIsKeptWhenItCanBePrinted)
{
    // Fills both fields and accepts the dialog. Trigger() returns once it has closed, so the file
    // can be checked straight after each call.
    const auto type = [this](const QString& address, const QString& server) {
        WhenShown<QDialog>([address, server](QDialog* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("EdtRecordWeb"))->setText(address);
            dialog->findChild<QLineEdit*>(QStringLiteral("EdtRecordServer"))->setText(server);
            dialog->accept();
        });
        Trigger("Workshop");
    };
    // The spaces around the address are dropped before it is stored.
    type(QStringLiteral(" https://records.example/hexor "), QStringLiteral("postgresql:///w"));
    EXPECT_EQ(ReadRecordWeb(ConfigFile(configFile)), "https://records.example/hexor");
    EXPECT_TRUE(dialogs.Texts("Failure").empty());
    type(QStringLiteral("records.example"), QStringLiteral("postgresql:///other"));
    ASSERT_EQ(dialogs.Texts("Failure").size(), 1U);
    EXPECT_TRUE(dialogs.Texts("Failure")[0].contains(QStringLiteral("http://"))) << dialogs.Texts("Failure")[0].toStdString();
    // Refused before anything was written: the server stays unset too.
    EXPECT_EQ(ReadRecordWeb(ConfigFile(configFile)), "https://records.example/hexor");
    // Still the value from the first call: the server typed beside the refused address is not
    // stored on its own.
    EXPECT_EQ(ReadRecordServer(ConfigFile(configFile)), "postgresql:///w");
    type(QString(), QString());
    EXPECT_EQ(ReadRecordWeb(ConfigFile(configFile)), "");
}

}  // namespace
}  // namespace diag::test
