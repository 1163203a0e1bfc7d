// A send that loses its instrument: pulled at a given write with another
// instrument plugged in behind the same device, or switched off behind a
// live adapter. Nothing reaches the second instrument, the send ends there,
// and the message, the status bar and the workshop's record say what was
// written and what not.

#include "window_fixture.h"

#include "core/history.h"
#include "core/setup_write_engine.h"
#include "translations.h"

#include <QLabel>
#include <QPalette>

#include <algorithm>
#include <filesystem>

namespace diag::test {
namespace {

// Differs from the factory defaults in every group, and passes the checks
// that are not asked.
const std::array<int, 32> kInstalled = {4, 210, 4, 210, 4, 210, 85, 129, 129, 129, 71, 254, 1, 0, 100, 5,
                                        2, 145, 1, 2, 3, 4, 1, 0, 60, 70, 60, 130, 60, 190, 60, 250};

class SendLossTest : public WindowTest {
protected:
    // The installed instrument behind the link `<temp>/hexor`, with a
    // fault of the simulator's; the window has read it.
    void StartUpWith(const std::function<void(hexorsim::Options&)>& fault)
    {
        link = std::filesystem::path(tempDir.path().toStdString()) / "hexor";
        hexorsim::Options options;
        options.setup = kInstalled;
        options.linkPath = link.string();
        fault(options);
        sim = std::make_unique<hexorsim::Simulator>(options);
        sim->start();
        sim->setRegisterValue('H', "12.00.00");
        qputenv("TRIP_PORTS", QByteArray::fromStdString(link.string()));
        CreateWindow();
        dialogs.confirms = {false, false, false};  // serial port, time calibration, units
        window->TmrStartTimer();
        ASSERT_TRUE(window->TripSetupRead());
        dialogs.shown.clear();
        observed->calls.clear();
        before = window->TripSetup();
    }
    // Another instrument, with the factory setup, takes the link's place as
    // soon as the call whose request starts with `reg` has returned.
    void SwapAfter(const std::string& reg)
    {
        other = std::make_unique<hexorsim::Simulator>(hexorsim::Options{});
        other->start();
        observed->after = [this, reg](const TripCall& call) {
            if (call.reg.rfind(reg, 0) != 0 || swapped) return;
            swapped = true;
            std::filesystem::remove(link);
            std::filesystem::create_symlink(other->devicePath(), link);
        };
    }
    // The registers the factory send writes: those that differ.
    std::vector<int> Differing() const
    {
        std::vector<int> out;
        for (int n = 0; n < kRegisterCount; ++n) {
            if (window->DefaultSetup()[static_cast<std::size_t>(n)] != before[static_cast<std::size_t>(n)])
                out.push_back(n);
        }
        return out;
    }
    std::vector<std::string> SendsTried() const
    {
        std::vector<std::string> out;
        for (const TripCall& call : observed->calls) {
            if (call.method == "Send") out.push_back(call.reg);
        }
        return out;
    }
    HistoryEntry LastEntry() const
    {
        const std::vector<HistoryEntry> entries = History::Open(storeFolder, History::Mode::kRead).List({});
        return entries.empty() ? HistoryEntry{} : entries.front();
    }
    // The message, record and window after a factory send lost at the
    // write of `lostAt`, which was sent and not confirmed.
    void ExpectLostAt(int lostAt, const std::string& message)
    {
        const std::vector<int> differing = Differing();
        std::vector<int> written;
        std::vector<int> left;
        for (const int n : differing) {
            if (n != lostAt) (n < lostAt ? written : left).push_back(n);
        }
        EXPECT_EQ(dialogs.Log(), std::vector<std::string>{"Message: Failed to set defaults\n\n" + message});

        const HistoryEntry entry = LastEntry();
        EXPECT_EQ(entry.outcome, Outcome::kContactLost);
        EXPECT_EQ(entry.failedRegisters, left);
        EXPECT_EQ(entry.unconfirmedRegisters, std::vector<int>{lostAt});
        ASSERT_TRUE(entry.after.has_value());
        SetupRecord after = ToRecord(kInstalled);
        for (const int n : written) after[static_cast<std::size_t>(n)] = window->DefaultSetup()[static_cast<std::size_t>(n)];
        EXPECT_EQ(*entry.after, after);
        EXPECT_EQ(window->TripSetup(), after);

        EXPECT_EQ(Caption("LblFailToCommunicate"), "FailToCommunicate");
        EXPECT_TRUE(window->ConnectionStatusText().startsWith(QStringLiteral("Hexor lost at 12:00:00 - values as read at ")))
            << window->ConnectionStatusText().toStdString();
        EXPECT_TRUE(window->ValuesStale());
        EXPECT_EQ(Find("LblDistUnit")->foregroundRole(), QPalette::PlaceholderText);
        ASSERT_TRUE(window->LastSendOutcome().has_value());
        EXPECT_TRUE(window->LastSendOutcome()->contactLost);
    }
    // A pulled cable is told from a silent instrument.
    bool EndedSilent() const { return window->LastSendOutcome() && window->LastSendOutcome()->run.silent; }

    std::filesystem::path link;
    std::unique_ptr<hexorsim::Simulator> other;
    bool swapped = false;
    SetupRecord before{};
};

// A pull at E03: E03 was sent and not read back.
const std::string kLostAtE03 =
    "Contact with Hexor lost at E03.\n"
    "Written: E00 to E02, part of the calibration constant for distance.\n"
    "Not confirmed, so perhaps written: E03, part of the calibration constant for distance.\n"
    "Not written: E04 to E06, part of the calibration constant for distance; E10, the serial port configuration; "
    "E11, the calibration constant for time; E12, the units for distance and speed; E16 to E21, the settings sent "
    "with the whole setup only; E22, E24 to E31, part of the fuel calibration.\n"
    "The calibration constant's copies now disagree: plug the Hexor in and send again.";

// Pulled at the write of E03, another Hexor behind the same device name at
// once: the send ends there and writes nothing to the other one.
TEST_F(SendLossTest, APullDuringAWindowSendWritesNothingToTheInstrumentPluggedInAfter)
{
    StartUpWith([](hexorsim::Options& o) { o.hangUpOn = "M1SE3"; });
    SwapAfter("M1SE3");
    Trigger("MnuSetallDefaultFactorySettings");
    ASSERT_TRUE(swapped);
    for (const std::string& frame : other->receivedFrames()) {
        EXPECT_EQ(frame.find("M1SE"), std::string::npos) << "written to the other instrument: " << frame;
    }
    EXPECT_EQ(SendsTried(), (std::vector<std::string>{"M1SE0003", "M1SE1232", "M1SE2003", "M1SE3232"}));
    ExpectLostAt(3, kLostAtE03);
    EXPECT_FALSE(EndedSilent());
}

// The last planned write lost: the send is not taken for one the
// instrument refused, and nothing is read back from the device reopened.
TEST_F(SendLossTest, APullDuringTheLastWriteIsAContactLostToo)
{
    StartUpWith([](hexorsim::Options& o) { o.hangUpOn = "M1SE31"; });
    SwapAfter("M1SE31");
    Trigger("MnuSetallDefaultFactorySettings");
    ASSERT_TRUE(swapped);
    const std::vector<std::string> tried = SendsTried();
    ASSERT_FALSE(tried.empty());
    EXPECT_EQ(tried.back(), "M1SE31255");
    EXPECT_EQ(std::count(tried.begin(), tried.end(), "M1SE31255"), 1);
    ExpectLostAt(31, "Contact with Hexor lost at E31.\n"
                     "Written: E00 to E06, the calibration constant for distance; E10, the serial port configuration; "
                     "E11, the calibration constant for time; E12, the units for distance and speed; E16 to E21, the "
                     "settings sent with the whole setup only; E22, E24 to E30, part of the fuel calibration.\n"
                     "Not confirmed, so perhaps written: E31, part of the fuel calibration.\n"
                     "Not written: none.\n"
                     "E22 to E31, the fuel calibration, is now written in part: plug the Hexor in and send again.");
    EXPECT_FALSE(EndedSilent());
}

// Switched off behind a live adapter at E03: one unanswered write ends the
// send; the registers left cost nothing.
TEST_F(SendLossTest, ASilentInstrumentEndsAWindowSendAtItsFirstUnansweredWrite)
{
    StartUpWith([](hexorsim::Options& o) { o.silentFrom = "M1SE3"; });
    Trigger("MnuSetallDefaultFactorySettings");
    EXPECT_EQ(SendsTried(), (std::vector<std::string>{"M1SE0003", "M1SE1232", "M1SE2003", "M1SE3232"}));
    ExpectLostAt(3, kLostAtE03);
    EXPECT_TRUE(EndedSilent());
}

// The message in the window's language: each line and each range's
// contents are translated, the register names stay.
TEST_F(SendLossTest, TheLossIsToldInTheWindowsLanguage)
{
    const InstalledLanguage german("de");
    StartUpWith([](hexorsim::Options& o) { o.silentFrom = "M1SE3"; });
    Trigger("MnuSetallDefaultFactorySettings");
    const std::vector<QString> messages = dialogs.Texts("Message");
    ASSERT_EQ(messages.size(), 1U);
    const QStringList lines = messages[0].split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[2], QStringLiteral("Verbindung zu Hexor bei E03 verloren."));
    EXPECT_EQ(lines[3], QStringLiteral("Geschrieben: E00 bis E02 (Teil: Kalibrierkonstante für die Strecke)."));
    EXPECT_EQ(lines[4], QStringLiteral("Nicht bestätigt, also vielleicht geschrieben: E03 (Teil: Kalibrierkonstante für die Strecke)."));
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("Nicht geschrieben: E04 bis E06 (Teil: Kalibrierkonstante für die Strecke); "
                                                   "E10 (Konfiguration der seriellen Schnittstelle); ")))
        << lines[5].toStdString();
    EXPECT_TRUE(lines[5].endsWith(QStringLiteral("E22, E24 bis E31 (Teil: Kraftstoffkalibrierung).")))
        << lines[5].toStdString();
}

TEST_F(SendLossTest, TheStatusBarNamesTheRegisterUnderWay)
{
    StartUpWith([](hexorsim::Options&) {});
    std::vector<QString> shown;
    observed->before = [&](const TripCall& call) {
        if (call.method == "Send") shown.push_back(window->ConnectionStatusText());
    };
    Trigger("MnuSetallDefaultFactorySettings");
    const std::vector<int> differing = Differing();
    ASSERT_EQ(shown.size(), differing.size());
    for (std::size_t k : {std::size_t{0}, std::size_t{7}, differing.size() - 1}) {
        EXPECT_EQ(shown[k], QStringLiteral("Sending E%1 (%2 of %3) to Hexor on COM1...")
                                .arg(differing[k], 2, 10, QLatin1Char('0'))
                                .arg(k + 1)
                                .arg(differing.size()));
    }
    EXPECT_FALSE(window->ConnectionStatusText().startsWith(QStringLiteral("Sending")));
    EXPECT_EQ(dialogs.Log(), std::vector<std::string>{"Message: Factory values have been set"});
}

}  // namespace
}  // namespace diag::test
